#pragma once
// The compound file an encrypted Office document is: the EncryptionInfo and EncryptedPackage
// streams, and the data-space storage ("\006DataSpaces") that tells Office which transform
// the package went through. Written with libgsf, into memory.

#include <string>

#include "ppt/crypto/agile_encryption.h"

namespace ppt::crypto {

// The whole file's bytes. Throws CryptoError when libgsf fails.
std::string writeEncryptedContainer(const EncryptedStreams& streams);

// The two streams back from such a file (for the engine's checks); CryptoError when the bytes
// are no compound file holding them.
EncryptedStreams readEncryptedContainer(const std::string& file);

} // namespace ppt::crypto
