#include "platform/printers.h"

#include <cups/cups.h>
#include <string_view>

namespace platform {

int CupsPrinters::Count()
{
    // The server's own list of queues: cupsGetDests would also wait for printers announced on
    // the network, which are not installed ones.
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return 0;
    int count = 0;
    for (ipp_attribute_t* attr = ippFirstAttribute(response); attr; attr = ippNextAttribute(response))
        if (ippGetGroupTag(attr) == IPP_TAG_PRINTER && ippGetName(attr) &&
            std::string_view(ippGetName(attr)) == "printer-name")
            ++count;
    ippDelete(response);
    return count;
}

} // namespace platform
