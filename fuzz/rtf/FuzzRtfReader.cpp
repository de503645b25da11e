// Feeds arbitrary bytes to the RTF reader; any crash, leak, hang or undefined behaviour is a finding.
#include "reports/document/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Images and fonts want a GUI application; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    const Tessaro::RtfPageSetup page = Tessaro::readRtf(rtf, &doc);
    // Walking the result makes a damaged document structure show up here rather than in a later use.
    volatile qsizetype sink = doc.toPlainText().size() + doc.blockCount();
    (void)sink;
    (void)page;
    return 0;
}
