#pragma once
// Checks of a written presentation that do not go through the engine's own reading code:
//   EXPECT_EQ(ooxmlCheck(original, output), "");
//   EXPECT_EQ(unreachableParts(output), unreachableParts(original));
//   EXPECT_EQ(libreOfficePdfPages(output, workDir), 3);

#include <QString>
#include <QStringList>

namespace testsupport {

// The ooxml-check tool ($VELLOMAR_OOXML_CHECK, else ooxml/ooxml-check beside the corpus
// folder); empty when it is not there.
QString ooxmlCheckTool();
// "" when the tool finds no error in output that original does not have; else its report.
QString ooxmlCheck(const QString& original, const QString& output);

// Zip entries that no relationship reaches from the package relationships (read with libzip
// and Qt's XML reader), sorted; [Content_Types].xml and relationships parts are not listed.
QStringList unreachableParts(const QString& path);

// Pages of the PDF LibreOffice makes of the file (it leaves hidden slides out); -1 when it
// makes none. workDir receives the PDF and LibreOffice's profile.
int libreOfficePdfPages(const QString& path, const QString& workDir);
// The PDF's text (pdftotext), for the file libreOfficePdfPages converted last in workDir.
QString libreOfficePdfText(const QString& path, const QString& workDir);

} // namespace testsupport
