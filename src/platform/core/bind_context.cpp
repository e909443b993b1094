/*
 * Turns references written in scene fields into objects or templates. The prefix decides the
 * lookup: ResolveObject takes ".", "./" and "/", while ResolveTemplate takes "#". Failures go
 * through Fail, which throws with the file and place, so neither method returns without a target.
 */
#include "platform/core/bind_context.h"

#include "platform/core/scene.h"

namespace platform {

void BindContext::Fail(const std::string& what) const {
    throw SceneError(file->Path + ": " + place + ": " + what);
}

SceneObject& BindContext::ResolveObject(std::string_view path) const {
    SceneObject* found = nullptr;
    if (path == ".") {
        found = treeRoot;
    } else if (path.starts_with("./")) {
        // "./A/B" looks up "A/B" from treeRoot. Without a root, found stays null and the check
        // after the chain reports it.
        if (treeRoot) {
            Transform* t = treeRoot->GetTransform().Find(path.substr(2));
            found = t ? &t->Object() : nullptr;
        }
    } else if (path.starts_with("/")) {
        found = scene.Find(path);
    } else if (path.starts_with("#")) {
        std::string name(path.substr(1));
        // Rejected either way; the lookup only picks the message, telling a template used in an
        // object field from an unknown name.
        Fail("reference \"" + std::string(path) + "\" " +
             (file->Templates.count(name) ? "is a template, but this field takes an object (\"/A/B\" or \"./A\")"
                                          : "names no template: no template of that name exists, and this field takes an object "
                                            "(\"/A/B\" or \"./A\")"));
    } else {
        Fail("reference \"" + std::string(path) + "\" must start with '/', './' or '#'");
    }
    if (!found) Fail("reference \"" + std::string(path) + "\" names no object");
    return *found;
}

Template BindContext::ResolveTemplate(std::string_view reference) const {
    if (!reference.starts_with("#")) Fail("expected a template reference \"#Name\", got \"" + std::string(reference) + "\"");
    std::string name(reference.substr(1));
    auto it = file->Templates.find(name);
    if (it == file->Templates.end()) {
        // Collects the existing names for the message, as in "A, B", so a misspelt reference is
        // easy to spot.
        std::string known;
        for (const auto& [templateName, description] : file->Templates) known += (known.empty() ? "" : ", ") + templateName;
        Fail("reference \"" + std::string(reference) + "\" names no template: no template of that name exists" +
             (known.empty() ? std::string(" (the file has none)") : " (the file has " + known + ")"));
    }
    return Template(file, &it->second, name);
}

}  // namespace platform
