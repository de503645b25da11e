// Feeds arbitrary bytes to the reader of calculation files: the archive, the entry inside it, the
// byte substitution and the records, as opening a file does.
#include "shell/core/ReverseStream.h"
#include "shell/core/SavedField.h"
#include "shell/core/Zip.h"
#include "shell/widgets/CalcFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray archive = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The seeds hold their page under these names, as files seed.tsr and Golden.tsr would.
    for (const char* name : { "seed.vstrom", "Golden.vstrom" }) {
        const Tessaro::Zip::ReadResult r
            = Tessaro::Zip::readEntryFromMemory(archive, QString::fromLatin1(name), Tessaro::kMaxEntrySize);
        if (r.status != Tessaro::Zip::ReadStatus::Ok)
            continue;
        if (r.data.size() > Tessaro::kMaxEntrySize)
            __builtin_trap();
        const auto decoded = Tessaro::SavedFields::decode(Tessaro::ReverseStream(r.data));
        for (const Tessaro::TSavedField& f : decoded.records)
            if (f.cName.size() > Tessaro::SavedFields::kMaxChars)
                __builtin_trap();
    }
    return 0;
}
