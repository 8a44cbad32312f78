#pragma once
// Recognising an OLE2 compound file, the container of both binary PowerPoint 97-2003 files
// and password-protected OOXML packages (which hold EncryptionInfo and EncryptedPackage
// streams). Only the directory is read to tell the two apart, and the first bytes of a .ppt's
// "Current User" stream, which say whether the presentation is password-protected.

#include <cstdint>

namespace ppt::opc {

enum class CompoundFileKind {
    NotCompound,   // no compound-file signature
    Encrypted,     // holds an EncryptionInfo stream, or is a password-protected .ppt
    Other,         // a compound file without one (a .ppt, or damaged beyond reading its directory)
};

// Looks at the open file fd of fileSize bytes.
CompoundFileKind probeCompoundFile(int fd, std::uint64_t fileSize);

} // namespace ppt::opc
