// Feeds arbitrary bytes to the RTF reader and lays out what it read; any crash, leak, hang or undefined
// behaviour is a finding.
#include "reports/document/ModelFill.h"
#include "reports/document/RtfParser.h"
#include "reports/layout/ReportLayout.h"

#include <QGuiApplication>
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
    Tessaro::Rtf::Document doc;
    const Tessaro::RtfPageSetup page = Tessaro::Rtf::parse(rtf, doc);
    // Walking and laying out the result makes a damaged model show up here rather than in a later use.
    volatile qsizetype sink = Tessaro::Rtf::plainText(doc).size();
    sink = sink + Tessaro::Layout::layOut(doc, { page, Tessaro::PageMargins() }).size();
    (void)sink;
    return 0;
}
