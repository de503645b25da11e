#pragma once

// The libzip handle as the two halves of the ZIP layer (Zip.cpp, ZipExtract.cpp) share it.

#include <QByteArray>
#include <memory>
#include <zip.h>

namespace Tessaro::Zip::Detail {

struct ArchiveCloser
{
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// An archive read from memory; empty when the bytes are no archive. The bytes must outlive it.
Archive openFromMemory(const QByteArray& archive);

} // namespace Tessaro::Zip::Detail
