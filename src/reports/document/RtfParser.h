#pragma once

#include "reports/document/RtfModel.h"
#include "reports/document/RtfPage.h"

namespace Tessaro::Rtf {

// Tokenizes and interprets RTF bytes into doc; returns the page geometry of the first section.
RtfPageSetup parse(const QByteArray& rtf, Document& doc);

} // namespace Tessaro::Rtf
