#include "ppt/model/modify_verifier.h"

#include "ppt/opc/part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

std::optional<crypto::ModifyVerifier> modifyVerifier(opc::Part& presentation)
{
    const pugi::xml_node element = xml::child(presentation.xml().document_element(), xml::ns::pml, "modifyVerifier");
    if (!element)
        return std::nullopt;
    crypto::ModifyVerifier v;
    v.saltBase64 = element.attribute("saltData").value();
    v.hashBase64 = element.attribute("hashData").value();
    v.spinCount = element.attribute("spinCount").as_uint();
    if (v.saltBase64.empty() || v.hashBase64.empty())
        return std::nullopt;
    return v;
}

void setModifyVerifier(opc::Part& presentation, const std::optional<crypto::ModifyVerifier>& verifier)
{
    pugi::xml_node root = presentation.xml().document_element();
    bool changed = false;
    while (pugi::xml_node old = xml::child(root, xml::ns::pml, "modifyVerifier")) {
        root.remove_child(old);
        changed = true;
    }
    if (verifier) {
        const pugi::xml_node extLst = xml::child(root, xml::ns::pml, "extLst");
        pugi::xml_node element = extLst ? xml::insertChildBefore(root, extLst, xml::ns::pml, "modifyVerifier", "p")
                                        : xml::appendChild(root, xml::ns::pml, "modifyVerifier", "p");
        element.append_attribute("cryptProviderType") = "rsaAES";
        element.append_attribute("cryptAlgorithmClass") = "hash";
        element.append_attribute("cryptAlgorithmType") = "typeAny";
        element.append_attribute("cryptAlgorithmSid") = 14;  // SHA-512
        element.append_attribute("spinCount") = verifier->spinCount;
        element.append_attribute("saltData") = verifier->saltBase64.c_str();
        element.append_attribute("hashData") = verifier->hashBase64.c_str();
        changed = true;
    }
    if (changed)
        presentation.markChanged();
}

} // namespace ppt::model
