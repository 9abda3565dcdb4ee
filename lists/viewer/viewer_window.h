// The window of a reference table: caption, read-only list view with type-ahead search, resizing; and the
// start-up the table programs share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui.h"
#include "viewer_calc.h"

namespace lists {

enum { kListWindow = 0 };

// Shows each cell of the list view in the colours that colour(row, column) gives.
using CellColourFn = std::function<CellColour(int row, int column)>;
void ColourCells(int control, CellColourFn colour);

// Appends a row to the list view, its cells in column order.
void AddRow(int control, const std::vector<std::string>& cells);

// Window 0 as a resizable table window: no maximise button, position left to the window manager, the width
// limited to minWidth..maxWidth and the height to minHeight and more.
bool OpenTableWindow(int width, int height, const std::string& title, int minWidth, int minHeight, int maxWidth);

// The events of a table window: CloseEvent ends the program (false); SizeEvent makes the list view heightMargin
// lower than the window and, with widthMargin >= 0, that much narrower. Other events are ignored.
bool HandleTableEvent(const gui::Event& e, int list, int heightMargin, int widthMargin = -1);

// Builds window 0 of the module with its caption and list view.
bool OpenListWindow(const ListModule& m);
// Reads "<folder>/Data/<file>" into the record list (a message when it cannot be read), then FillListTable.
void LoadListData(const std::string& folder = ".");
// Fills the list view from the record list, detached while the rows go in.
void FillListTable();
const std::vector<ListRecord>& Records();
// One event of the table window; false when the program ends.
bool HandleEvent(const gui::Event& e);

// Makes the folder of the program's own executable the current directory.
void ChangeToProgramFolder();
// Decodes the program's window icon "/ohmix/<name>/icon.png" and makes it the default icon.
void SetProgramIcon(const std::string& name, int image = 0);

// The program of one module; returns the exit status.
int ListModuleMain(const ListModule& m, int argc, char** argv);

}  // namespace lists
