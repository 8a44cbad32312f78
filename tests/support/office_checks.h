#pragma once
// Checking written presentations as a reader would: the package checker of the shared tools
// (schema, relationships, content types) and LibreOffice's rendering to PDF and its text.

#include <QString>

namespace testsupport {

struct CheckResult {
    bool available = false;  // the checker was found and ran
    int exitCode = -1;       // 0: no new error
    QString output;
};

// ooxml-check ORIGINAL OUTPUT: the errors OUTPUT has that ORIGINAL has not. The checker is
// $VELLOMAR_OOXML_CHECK, else ooxml/ooxml-check beside the corpus folder.
CheckResult ooxmlCheck(const QString& original, const QString& output);

// Every error the checker finds in a file on its own, as "MESSAGE (at PATH)": without the part
// name and line, so that errors a slide brings from its source match wherever it lands.
QStringList ooxmlErrors(const QString& file);
// The same form for the lines of a CheckResult.
QStringList errorKinds(const QString& checkOutput);

// A file converted by LibreOffice into outDir in the given format ("pdf", "pptx"); "" when it
// could not convert.
QString libreOfficeConvert(const QString& presentation, const QString& outDir, const QString& format);
// LibreOffice's PDF of a presentation, written into outDir; "" when it could not convert.
QString libreOfficePdf(const QString& presentation, const QString& outDir);
// The text of a PDF page by page (pdftotext), pages split at form feeds.
QStringList pdfPages(const QString& pdf);

} // namespace testsupport
