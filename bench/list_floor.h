// The floor every list benchmark reports beside its own figures: a bare GtkListStore filled with the same rows.
#pragma once

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include "peak_memory.h"

namespace bench {

// Range 0: the rows; range 1: the columns (1 or 3).
inline void BM_BareListStoreFill(benchmark::State& state) {
  PeakMemory peak(state);
  const int rows = static_cast<int>(state.range(0));
  const bool three = state.range(1) == 3;
  for (auto _ : state) {
    GtkListStore* store = gtk_list_store_new(three ? 3 : 1, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
    GtkTreeIter it;
    for (int i = 0; i < rows; ++i) {
      if (three) gtk_list_store_insert_with_values(store, &it, -1, 0, "123.4", 1, "123.4", 2, "123.4", -1);
      else gtk_list_store_insert_with_values(store, &it, -1, 0, "123.4", -1);
    }
    state.PauseTiming();
    g_object_unref(store);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace bench
