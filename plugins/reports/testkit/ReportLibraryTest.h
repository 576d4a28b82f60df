// The fixture of the report library tests: a private copy of the starter
// cellar, a report library called through its entry point with the batch
// hook on, and its PDF read back as text (pdftotext), bar codes (zbarimg)
// or pictures (pdfimages).
#pragma once

#include "DatabaseSandbox.h"
#include "ReportRunner.h"

#include <QImage>
#include <QJsonObject>

namespace cave::test {

class ReportLibraryTest : public DatabaseSandbox {
  protected:
    ReportLibraryTest() : DatabaseSandbox(SandboxOptions{SandboxOptions::Database::Starter}) {}
    void SetUp() override;
    void TearDown() override;

    // A call of `library` on this sandbox's cellar.
    reports::ReportCall callOf(const QString& library, const QString& language = QStringLiteral("EN")) const;
    // Runs it; fails the test when the library cannot be called.
    bool run(const reports::ReportCall& call);

    QString outputFolder() const { return m_out; }
    // "<library>-<n>.pdf" of the batch folder, as text with its layout kept.
    QString pdfText(const QString& library, int n = 1) const;
    // The page model written beside the PDF.
    QJsonObject pageModel(const QString& library, int n = 1) const;
    // The texts of the page model's items named `item`, in page order.
    QStringList itemTexts(const QString& library, const QString& item, int n = 1) const;
    static QStringList itemTexts(const QJsonObject& pageModel, const QString& item);
    // The bar codes decoded from every page of the PDF, in page order.
    QStringList barCodes(const QString& library, int n = 1) const;
    // Each page whose last printed band (the page's own frame aside) is a
    // heading: a group header, a title or a column header, as "p<page> <item>".
    static QStringList pagesEndingOnAHeading(const QJsonObject& pageModel);
    // The pictures the PDF holds (pdfimages), at their own pixel size.
    QList<QImage> pdfPictures(const QString& library, int n = 1) const;
    // How many PDFs the batch folder holds.
    int pdfCount() const;
    // Each word of the PDF (pdftotext -bbox) whose box leaves the box of the
    // page-model item that printed it, as "p<page> \"word\" <where>".
    QStringList wordsOutsideTheirItems(const QString& library, int n = 1) const;

  private:
    QString m_out;
};

} // namespace cave::test
