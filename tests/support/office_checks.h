#pragma once
// Checking written presentations as a reader would, beside package_check.h: the package
// checker's errors of one file in a form that can be compared across parts, and LibreOffice's
// conversions and the text of a PDF page by page.

#include <QString>

namespace testsupport {

// Every error the checker finds in a file on its own, as "MESSAGE (at PATH)": without the part
// name and line, so that errors a slide brings from its source match wherever it lands.
QStringList ooxmlErrors(const QString& file);
// The same form for the lines of a checker report (package_check.h's ooxmlCheck).
QStringList errorKinds(const QString& checkOutput);

// A file converted by LibreOffice into outDir in the given format ("pdf", "pptx"); "" when it
// could not convert.
QString libreOfficeConvert(const QString& presentation, const QString& outDir, const QString& format);
// Several files converted by one LibreOffice run (much faster than one run each); for each
// file its output, or "" where it could not convert. The files' base names must differ.
QStringList libreOfficeConvertAll(const QStringList& presentations, const QString& outDir, const QString& format);
// LibreOffice's PDF of a presentation, written into outDir; "" when it could not convert.
QString libreOfficePdf(const QString& presentation, const QString& outDir);
// The text of a PDF page by page (pdftotext), pages split at form feeds.
QStringList pdfPages(const QString& pdf);

} // namespace testsupport
