/*
 * Looks up the preview window's fixed texts by language. A table holds one row of UTF-8 strings
 * per translated language, in ReportText order, and reportText scans it for the language's row. A
 * language with no row falls back to the first row, which is English. languageFromOrdinal turns a
 * stored ordinal into a ReportLanguage and sends anything outside the enum to English, so its
 * result can go straight into reportText.
 */
#include "ReportLanguage.h"

#include <iterator>

namespace cave::report {

namespace {

// Each row's texts array is sized by ReportText::Count, so every row must list exactly that many
// strings, in enum order. A row with fewer still compiles, and its missing slots are null
// pointers.
constexpr int kTextCount = int(ReportText::Count);

// One row per translated language, in ReportText order.
struct LanguageTexts {
    ReportLanguage language;
    const char* texts[kTextCount];
};

// Row order matters only for the fallback: reportText uses kTexts[0] when a language has no row,
// so English must stay first.
const LanguageTexts kTexts[] = {
    {ReportLanguage::English,
     {"First page", "Previous page", "Next page", "Last page", "Zoom in", "Zoom out", "Whole page", "Page width",
      "Print", "Save as PDF", "Close", "Page %1 of %2", "PDF files (*.pdf)", "The report could not be printed.",
      "The PDF file could not be written: %1", "%1 already exists.\nDo you want to replace it?",
      "Writing the PDF file...", "Cancel"}},
    {ReportLanguage::French,
     {"Première page", "Page précédente", "Page suivante", "Dernière page", "Zoom avant", "Zoom arrière",
      "Page entière", "Largeur de page", "Imprimer", "Enregistrer en PDF", "Fermer", "Page %1 sur %2",
      "Fichiers PDF (*.pdf)", "Le rapport n'a pas pu être imprimé.", "Le fichier PDF n'a pas pu être écrit : %1",
      "%1 existe déjà.\nVoulez-vous le remplacer ?", "Écriture du fichier PDF...", "Annuler"}},
    {ReportLanguage::German,
     {"Erste Seite", "Vorherige Seite", "Nächste Seite", "Letzte Seite", "Vergrößern", "Verkleinern", "Ganze Seite",
      "Seitenbreite", "Drucken", "Als PDF speichern", "Schließen", "Seite %1 von %2", "PDF-Dateien (*.pdf)",
      "Der Bericht konnte nicht gedruckt werden.", "Die PDF-Datei konnte nicht geschrieben werden: %1",
      "%1 ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?", "Die PDF-Datei wird geschrieben...", "Abbrechen"}},
    {ReportLanguage::Spanish,
     {"Primera página", "Página anterior", "Página siguiente", "Última página", "Acercar", "Alejar", "Página completa",
      "Ancho de página", "Imprimir", "Guardar como PDF", "Cerrar", "Página %1 de %2", "Archivos PDF (*.pdf)",
      "No se pudo imprimir el informe.", "No se pudo escribir el archivo PDF: %1",
      "%1 ya existe.\n¿Desea reemplazarlo?", "Escribiendo el archivo PDF...", "Cancelar"}},
    {ReportLanguage::Dutch,
     {"Eerste pagina", "Vorige pagina", "Volgende pagina", "Laatste pagina", "Inzoomen", "Uitzoomen", "Hele pagina",
      "Paginabreedte", "Afdrukken", "Opslaan als PDF", "Sluiten", "Pagina %1 van %2", "PDF-bestanden (*.pdf)",
      "Het rapport kon niet worden afgedrukt.", "Het PDF-bestand kon niet worden geschreven: %1",
      "%1 bestaat al.\nWilt u het vervangen?", "Het PDF-bestand wordt geschreven...", "Annuleren"}},
    {ReportLanguage::Italian,
     {"Prima pagina", "Pagina precedente", "Pagina successiva", "Ultima pagina", "Ingrandisci", "Riduci",
      "Pagina intera", "Larghezza pagina", "Stampa", "Salva come PDF", "Chiudi", "Pagina %1 di %2", "File PDF (*.pdf)",
      "Impossibile stampare il rapporto.", "Impossibile scrivere il file PDF: %1", "%1 esiste già.\nSostituirlo?",
      "Scrittura del file PDF...", "Annulla"}},
};

} // namespace

ReportLanguage languageFromOrdinal(int ordinal)
{
    // Rejects negatives and anything at or above kReportLanguageCount (11). For example, 12 or -1
    // both give English, while 0 gives Custom, which reportText then shows in English.
    if (ordinal < 0 || ordinal >= kReportLanguageCount)
        return ReportLanguage::English;
    // The cast is valid because the enumerators run from 0 to 10 with no gaps.
    return ReportLanguage(ordinal);
}

QString reportText(ReportLanguage language, ReportText text)
{
    const int index = int(text);
    // An out-of-range text, such as ReportText::Count itself, gives an empty string instead of
    // reading past the row.
    if (index < 0 || index >= kTextCount)
        return {};
    // A linear scan over the rows; the first row whose language matches wins.
    for (const LanguageTexts& row : kTexts) {
        if (row.language == language)
            return QString::fromUtf8(row.texts[index]);
    }
    // When the language has no row, the fallback is chosen by row position, not by the English
    // enum value.
    return QString::fromUtf8(kTexts[0].texts[index]);
}

} // namespace cave::report
