/*
 * Runs the engine's print dialog for the view; this function's reference to the operation is
 * released on return.
 */
#include "webview/page_printing.hpp"

#include "core/glib/owned.hpp"

namespace zvr {

void PagePrinting::ShowDialog(GtkWindow* parent) {
  const auto operation = Adopt(webkit_print_operation_new(view_));
  webkit_print_operation_run_dialog(operation.get(), parent);
}

}  // namespace zvr
