#pragma once

#include "refdata/RefData.h"

namespace Tessaro {

// The connection the settings ask for: an empty Database/Host means the embedded database in the
// databases folder; otherwise the server, with the certificate files of the base folder.
RefDataConfig configFromSettings();

// What the deployment ships in the installation folder and where the connection expects it.
struct CertificateFile
{
    const char* installed;
    const char* inBaseFolder;
    bool secret;
};
extern const CertificateFile certificateFiles[3];

// Copies the deployment's certificate files from the installation folder into the base folder
// where a file is missing or differs; the key is readable by the user only. A file the
// installation lacks is fine as long as the base folder already has one. Returns false when a file
// could not be written or is missing altogether.
bool writeCertificateFiles(const QString& installFolder, const QString& baseFolder);

// Rights and the rights level the rest of the program compares against: only the exact lower-case
// texts count.
enum class Rights
{
    None,
    Admin,
    Dev
};
Rights rightsOf(const QString& rightsLevel);

} // namespace Tessaro
