#pragma once
// The printers installed on the system, of which the program only needs the number. On
// Linux these are the queues of the CUPS server the user prints to (CUPS_SERVER, the
// client.conf, else the local server); a server that cannot be reached has none.

namespace platform {

class Printers {
public:
    virtual ~Printers() = default;
    virtual int Count() = 0;
};

class CupsPrinters : public Printers {
public:
    int Count() override;
};

} // namespace platform
