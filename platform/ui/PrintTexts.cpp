#include "PrintTexts.h"

#include <cstring>

namespace cave::ui {

namespace {

struct DefaultText {
    const char* key;
    const char* text;
};

constexpr DefaultText kDefaults[] = {
    {"sdxBtnOK", "OK"},
    {"sdxBtnCancel", "Cancel"},
    {"sdxBtnClose", "Close"},
    {"sdxPreviewCaption", "Print Preview"},
    {"sdxPrint", "Print"},
    {"sdxPrintHint", "Print the report"},
    {"sdxPageSetup", "Page Setup"},
    {"sdxPageSetupHint", "Change paper, orientation and margins"},
    {"sdxExportToPDF", "Export to PDF"},
    {"sdxExportToPDFHint", "Save the report as a PDF file"},
    {"sdxClosePreview", "Close"},
    {"sdxClosePreviewHint", "Close the preview"},
    {"sdxZoomIn", "Zoom In"},
    {"sdxZoomOut", "Zoom Out"},
    {"sdxZoomPageWidth", "Page Width"},
    {"sdxZoomWholePage", "Whole Page"},
    {"sdxGotoFirstPage", "First Page"},
    {"sdxGotoPrevPage", "Previous Page"},
    {"sdxGotoNextPage", "Next Page"},
    {"sdxGotoLastPage", "Last Page"},
    {"sdxPageOfPages", "Page %1 of %2"},
    {"sdxNothingToPrint", "There is nothing to print."},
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
    {"sdxPrintedOn", "Printed on %1"},
    {"sdxNoPrinters", "No printer is installed."},
    {"sdxPrintFailed", "The report could not be printed."},
    {"sdxPDFDialogCaption", "Export to PDF"},
    {"sdxPDFFileFilter", "PDF files (*.pdf)"},
    {"sdxCannotWriteFile", "Cannot write the file %1."},
};

} // namespace

QString PrintTexts::defaultText(const char* key)
{
    for (const DefaultText& d : kDefaults) {
        if (std::strcmp(d.key, key) == 0)
            return QString::fromUtf8(d.text);
    }
    return QString::fromUtf8(key);
}

QString PrintTexts::text(const char* key) const
{
    if (m_provider) {
        const QString k = QString::fromUtf8(key);
        const QString t = m_provider(k);
        if (!t.trimmed().isEmpty() && t != k)
            return t;
    }
    return defaultText(key);
}

} // namespace cave::ui
