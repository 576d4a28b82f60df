// The strings of the grid printing system (print preview, page setup,
// printing and PDF export), their keys and built-in English texts, and the
// process-wide current texts that the preview shows.
#pragma once

#include "LingwerkExport.h"

#include <QString>

#include <iterator>

namespace cave::printlocale {

struct PrintString {
    const char* key;  // "sdx" + name; the key in "PS_" files
    const char* text; // built-in text; %1, %2 are filled with QString::arg
};

// Key table: read, written and pushed in this order, button texts first and
// size units last. Append new strings before the size units.
inline constexpr PrintString kPrintStrings[] = {
    // buttons
    {"sdxBtnOK", "OK"},
    {"sdxBtnOKAccelerated", "&OK"},
    {"sdxBtnCancel", "Cancel"},
    {"sdxBtnClose", "Close"},
    {"sdxBtnApply", "&Apply"},
    {"sdxBtnHelp", "&Help"},
    {"sdxBtnPrint", "&Print..."},
    {"sdxBtnPageSetup", "Page Set&up..."},
    // preview window and its toolbar
    {"sdxPreviewCaption", "Print Preview"},
    {"sdxPrint", "Print"},
    {"sdxPrintHint", "Print the report"},
    {"sdxPageSetup", "Page Setup"},
    {"sdxPageSetupHint", "Change paper, orientation and margins"},
    {"sdxExportToPDF", "Export to PDF"},
    {"sdxExportToPDFHint", "Save the report as a PDF file"},
    {"sdxClosePreview", "Close"},
    {"sdxClosePreviewHint", "Close the preview"},
    // zoom
    {"sdxZoom", "Zoom"},
    {"sdxZoomIn", "Zoom In"},
    {"sdxZoomOut", "Zoom Out"},
    {"sdxZoomPageWidth", "Page Width"},
    {"sdxZoomWholePage", "Whole Page"},
    {"sdxZoomTwoPages", "Two Pages"},
    {"sdxZoomPercent", "%1%"},
    // page navigation
    {"sdxGotoFirstPage", "First Page"},
    {"sdxGotoPrevPage", "Previous Page"},
    {"sdxGotoNextPage", "Next Page"},
    {"sdxGotoLastPage", "Last Page"},
    {"sdxPageOfPages", "Page %1 of %2"},
    {"sdxNothingToPrint", "There is nothing to print."},
    // page setup
    {"sdxPageSetupCaption", "Page Setup"},
    {"sdxPaper", "Paper"},
    {"sdxPaperSize", "Si&ze:"},
    {"sdxOrientation", "Orientation"},
    {"sdxPortrait", "P&ortrait"},
    {"sdxLandscape", "&Landscape"},
    {"sdxMargins", "Margins (mm)"},
    {"sdxMarginTop", "&Top:"},
    {"sdxMarginBottom", "&Bottom:"},
    {"sdxMarginLeft", "&Left:"},
    {"sdxMarginRight", "&Right:"},
    {"sdxMarginHeader", "&Header:"},
    {"sdxMarginFooter", "&Footer:"},
    // page header and footer
    {"sdxPrintedOn", "Printed on %1"},
    // printing
    {"sdxPrintDialogCaption", "Print"},
    {"sdxPrinting", "Printing..."},
    {"sdxPrintingPage", "Printing page %1 of %2..."},
    {"sdxNoPrinters", "No printer is installed."},
    {"sdxPrintFailed", "The report could not be printed."},
    // export to PDF
    {"sdxPDFDialogCaption", "Export to PDF"},
    {"sdxPDFFileFilter", "PDF files (*.pdf)"},
    {"sdxCannotWriteFile", "Cannot write the file %1."},
    {"sdxFileSaved", "%1 saved (%2)."},
    {"sdxFileExists", "%1 already exists. Do you want to replace it?"},
    // size units
    {"sdxBytes", "Bytes"},
    {"sdxKiloBytes", "KB"},
    {"sdxMegaBytes", "MB"},
    {"sdxGigaBytes", "GB"},
};

inline constexpr int kPrintStringCount = int(std::size(kPrintStrings));

// Position of a key in the table, -1 when unknown (exact spelling).
LINGWERKPS_EXPORT int printStringIndex(const QString& key);

// Current text of a print-system string: the built-in text until a
// localisation is connected. An unknown key gives the key itself.
LINGWERKPS_EXPORT QString printSystemText(const QString& key);
LINGWERKPS_EXPORT QString printSystemText(const char* key);

// Replaces the current text of a string; unknown keys are ignored.
LINGWERKPS_EXPORT void setPrintSystemText(int index, const QString& text);

// Back to the built-in texts.
LINGWERKPS_EXPORT void resetPrintSystemTexts();

} // namespace cave::printlocale
