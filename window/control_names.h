#pragma once

// The names of the window's controls, by role. Each is the control's objectName, the name by
// which the code, the tests and the benchmarks find it. The two programs share most of them;
// where a name means another control in each (Command4, Frame1, Text1), each role has its own.

namespace tarvel::control {

// Both programs.
inline constexpr char window[] = "Form1";
inline constexpr char grid[] = "Grid1";
inline constexpr char fileDialog[] = "CommonDialog1";
inline constexpr char trackLengthButton[] = "Command2";
inline constexpr char lengthLabel[] = "Label1";
inline constexpr char readButton[] = "Command1";
inline constexpr char recordsLabel[] = "Label2";
inline constexpr char writeButton[] = "Command3";
inline constexpr char doneLabel[] = "Label7";
inline constexpr char clickHint[] = "Label3";
inline constexpr char numberHint[] = "Label4";
inline constexpr char enterHint[] = "Label6";
// Around the client area, which holds the controls above: the menu bar above it, the status bar
// below it with its five parts.
inline constexpr char clientArea[] = "ClientArea";
inline constexpr char menuBar[] = "MenuBar";
inline constexpr char statusBar[] = "StatusBar";
inline constexpr char statusCell[] = "StatusCell";
inline constexpr char statusReport[] = "StatusReport";
inline constexpr char statusUnwritten[] = "StatusUnwritten";
inline constexpr char statusExactValues[] = "StatusExactValues";
inline constexpr char statusReference[] = "StatusReference";

// The plot and the dock that holds it.
inline constexpr char qvPlot[] = "QvPlot";
inline constexpr char qvPlotDock[] = "QvPlotDock";

// tarvel_cell.
inline constexpr char hintPanel[] = "Frame1";
inline constexpr char cellEditor[] = "Text1";
inline constexpr char cellExportButton[] = "Command4";
// The grid's context menu.
inline constexpr char cellMenu[] = "CellMenu";

// tarvel_block.
inline constexpr char entryPanel[] = "Frame1";
inline constexpr char arrowHint[] = "Label5";
inline constexpr char entryBox[] = "Text1";
inline constexpr char multiSelectSwitch[] = "Command4";
inline constexpr char blockExportButton[] = "Command5";
inline constexpr char popup[] = "Frame2";
inline constexpr char copyButton[] = "Command6";
inline constexpr char pasteButton[] = "Command7";

} // namespace tarvel::control
