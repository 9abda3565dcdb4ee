// The smallest GTK 2 program with a window of a calculator's size: the base line of the start-up benchmark.
// With the argument "--text" the window also shows one label, so the program loads the fonts as every window
// with text must.
#include <gtk/gtk.h>

#include <cstring>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Bare GTK window");
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, 630, 245);
  gtk_container_add(GTK_CONTAINER(window), fixed);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
    gtk_fixed_put(GTK_FIXED(fixed), gtk_label_new("Bare GTK window"), 10, 10);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
