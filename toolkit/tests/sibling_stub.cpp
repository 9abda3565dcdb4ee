// Stands in for a sibling program: a window titled "Stub " + the name it was started under, until closed.
#include <gtk/gtk.h>

#include <string>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  std::string name = argv[0];
  name = name.substr(name.rfind('/') + 1);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), ("Stub " + name).c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), 200, 80);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
