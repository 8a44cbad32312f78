#include "ppt/bridge/print_job.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

#include <memory>
#include <poppler-document.h>

#include "base/native_path.h"
#include "ppt/bridge/bridge_error.h"
#include "ppt/bridge/cups_printing.h"
#include "ppt/bridge/libreoffice.h"
#include "ppt/bridge/slide_summary.h"

namespace ppt::bridge {

namespace {

void quietPoppler(const std::string&, void*) {}

int pdfPageCount(const QString& pdf)
{
    poppler::set_debug_error_function(quietPoppler, nullptr);
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(fsnames::nativePath(pdf).toStdString()));
    return doc && !doc->is_locked() ? doc->pages() : -1;
}

void copyInto(const QString& pdf, const QString& target)
{
    QFile in(pdf);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size() ||
        !out.commit())
        throw BridgeError(BridgeError::Kind::Output,
                          QStringLiteral("无法写入“%1”：%2").arg(QDir::toNativeSeparators(target), out.errorString()));
}

} // namespace

std::vector<int> slidesToPrint(const PresentationSummary& summary, const PrintRequest& request)
{
    const int count = int(summary.slides.size());
    const int first = request.from < 1 ? 1 : request.from;
    const int last = request.to < 1 || request.to > count ? count : request.to;
    std::vector<int> slides;
    for (int number = first; number <= last; ++number)
        if (request.printHiddenSlides || !summary.slides[size_t(number - 1)].hidden)
            slides.push_back(number);
    return slides;
}

QString pageRange(const std::vector<int>& slides)
{
    QString range;
    for (size_t i = 0; i < slides.size();) {
        size_t j = i;
        while (j + 1 < slides.size() && slides[j + 1] == slides[j] + 1)
            ++j;
        if (!range.isEmpty())
            range += QLatin1Char(',');
        range += j == i ? QString::number(slides[i]) : QStringLiteral("%1-%2").arg(slides[i]).arg(slides[j]);
        i = j + 1;
    }
    return range;
}

int printPresentation(LibreOffice& office, const QString& pptxPath, const PrintRequest& request)
{
    const PresentationSummary summary = readPresentationSummary(pptxPath);
    const std::vector<int> slides = slidesToPrint(summary, request);
    if (slides.empty())
        throw BridgeError(BridgeError::Kind::Document, QStringLiteral("没有可打印的幻灯片"));

    const QString pdf = QDir(office.scratchDir())
                            .filePath(QStringLiteral("print-%1.pdf")
                                          .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
    struct RemoveOnExit {
        QString path;
        ~RemoveOnExit() { QFile::remove(path); }
    } cleanup{pdf};
    // Every slide is a page while hidden ones are exported, so the page range is the list of
    // slide numbers.
    office.convert(pptxPath, pdf, QStringLiteral("impress_pdf_Export"),
                   QJsonObject{{QStringLiteral("ExportHiddenSlides"), true},
                               {QStringLiteral("ExportNotesPages"), request.notesPages},
                               {QStringLiteral("ExportOnlyNotesPages"), request.notesPages},
                               {QStringLiteral("PageRange"), pageRange(slides)}});
    const int pages = pdfPageCount(pdf);
    if (pages != int(slides.size()))
        throw BridgeError(BridgeError::Kind::Document, QStringLiteral("LibreOffice 渲染出 %1 页，应打印 %2 页")
                                                           .arg(pages)
                                                           .arg(slides.size()));
    if (!request.toFile.isEmpty()) {
        copyInto(pdf, request.toFile);
        return 0;
    }
    return submitToDefaultDestination(
        CupsJob{pdf, request.title, request.copies, request.collate, request.color});
}

} // namespace ppt::bridge
