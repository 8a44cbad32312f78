#include "ppt/bridge/cups_printing.h"

#include <QFile>

#include <cups/cups.h>
#include <memory>

#include "ppt/bridge/bridge_error.h"

namespace ppt::bridge {

namespace {

QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

struct Options {
    int count = 0;
    cups_option_t* list = nullptr;
    ~Options() { cupsFreeOptions(count, list); }
    void add(const char* name, const QByteArray& value) { count = cupsAddOption(name, value.constData(), count, &list); }
};

} // namespace

int submitToDefaultDestination(const CupsJob& job)
{
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr),
                                                              [](cups_dest_t* d) { cupsFreeDests(1, d); });
    if (!dest)
        throw BridgeError(BridgeError::Kind::Unavailable, QStringLiteral("没有默认打印机"));

    QFile file(job.pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        throw BridgeError(BridgeError::Kind::Output, QStringLiteral("无法读取打印内容：%1").arg(file.errorString()));

    Options options;
    // The destination's own defaults (an lpoptions instance) first; ours take their place.
    for (int i = 0; i < dest->num_options; ++i)
        options.add(dest->options[i].name, dest->options[i].value);
    options.add("copies", QByteArray::number(job.copies));
    options.add("collate", job.collate ? "true" : "false");
    options.add("print-color-mode", job.color ? "color" : "monochrome");

    const QByteArray title = job.title.toUtf8();
    const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, title.constData(), options.count, options.list);
    if (id <= 0)
        throw BridgeError(BridgeError::Kind::Output,
                          QStringLiteral("打印机“%1”拒绝了打印作业：%2").arg(QString::fromUtf8(dest->name), lastCupsError()));
    auto failed = [&](const QString& what) {
        const QString cause = what + QStringLiteral("：") + lastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, id, 0);  // a half-sent job never prints
        return BridgeError(BridgeError::Kind::Output, cause);
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, id, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        throw failed(QStringLiteral("无法向打印机发送打印内容"));
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty() || cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), size_t(chunk.size())) !=
                                   HTTP_STATUS_CONTINUE)
            throw failed(QStringLiteral("无法向打印机发送打印内容"));
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) > IPP_STATUS_OK_CONFLICTING)
        throw failed(QStringLiteral("打印机没有接受打印作业"));
    return id;
}

} // namespace ppt::bridge
