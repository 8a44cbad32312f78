// Saves the presentations of a folder over and over until it is killed: the crash test kills
// it at random moments and then looks at what is left.
//
//   save_loop FOLDER     every .pptx and .ppt in FOLDER: open, toggle slide 1's hidden
//                        state, Save, Close; round after round
//   save_loop --start    only start the engine (which removes what killed runs left) and end
//
// Writes "saving NAME" before and "saved NAME" after each save, one line each, flushed.

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include "ppt/om/application.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    if (argc != 2)
        return 2;
    auto app = ppt::createApplication();
    if (QString::fromLocal8Bit(argv[1]) == QLatin1String("--start"))
        return 0;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QStringList names = folder.entryList({"*.pptx", "*.ppt"}, QDir::Files, QDir::Name);
    for (;;) {
        for (const QString& name : names) {
            try {
                ppt::Presentation p = app->Presentations().Open(folder.filePath(name), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
                ppt::SlideShowTransition t = p.Slides().Item(1).SlideShowTransition();
                t.setHidden(t.Hidden() == ppt::msoTrue ? ppt::msoFalse : ppt::msoTrue);
                std::printf("saving %s\n", qPrintable(name));
                std::fflush(stdout);
                p.Save();
                std::printf("saved %s\n", qPrintable(name));
                std::fflush(stdout);
                p.Close();
            } catch (const ppt::AutomationError& e) {
                std::printf("failed %s: %s\n", qPrintable(name), qPrintable(e.Description()));
                std::fflush(stdout);
            }
        }
    }
}
