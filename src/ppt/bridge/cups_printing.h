#pragma once
// Handing a rendered document to the printing system: one CUPS job on the default
// destination (the one lp prints to: $PRINTER or $LPDEST, the user's lpoptions, else the
// server's default), with the copies, collation and colour mode as job options. The call
// returns once the server has accepted the whole document, so the job survives the program.

#include <QString>

namespace ppt::bridge {

struct CupsJob {
    QString pdfPath;
    QString title;  // shown in the printer's queue
    int copies = 1;
    bool collate = true;
    bool color = true;
};

// Returns the job id. Throws BridgeError: Unavailable when there is no default destination,
// Output when the server refuses the job or cannot be reached.
int submitToDefaultDestination(const CupsJob& job);

} // namespace ppt::bridge
