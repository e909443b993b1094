// IDialog: what a cloned dialog implements to receive the parameters its opener passed to
// DialogManager::AddDialog. The dictionary is the opener's own object, shared rather than
// copied, so both sides see each other's changes; it is null when the opener passed none.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

namespace ballorder {

using DialogParams = std::map<std::string, std::any>;

class IDialog {
public:
    virtual ~IDialog() = default;
    virtual void SetDialogParams(std::shared_ptr<DialogParams> paramsDictionary) = 0;
};

}  // namespace ballorder
