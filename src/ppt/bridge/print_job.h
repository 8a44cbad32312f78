#pragma once
// Printing a presentation: LibreOffice renders the slides to print into a PDF, one page per
// slide (or per notes page), which goes to the default printer as one job, or into a file.
//
// Which slides print follows the desktop application: From to To of the show order, hidden
// slides left out unless the presentation's options say to print them.

#include <QString>
#include <vector>

namespace ppt::bridge {

class LibreOffice;
struct PresentationSummary;

struct PrintRequest {
    int from = -1;  // 1-based; -1: the first slide
    int to = -1;    // 1-based; -1: the last slide
    bool printHiddenSlides = false;
    bool notesPages = false;
    int copies = 1;
    bool collate = true;
    bool color = true;
    QString title;
    QString toFile;  // empty: the default printer
};

// The 1-based numbers of the slides a request prints.
std::vector<int> slidesToPrint(const PresentationSummary& summary, const PrintRequest& request);
// "1-3,5,7-8" for {1, 2, 3, 5, 7, 8}.
QString pageRange(const std::vector<int>& slides);

// Renders the .pptx and prints or writes it. Returns the printer's job id, 0 for a file.
// Throws BridgeError; Document when there is nothing to print.
int printPresentation(LibreOffice& office, const QString& pptxPath, const PrintRequest& request);

} // namespace ppt::bridge
