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
        if (treeRoot) {
            Transform* t = treeRoot->GetTransform().Find(path.substr(2));
            found = t ? &t->Object() : nullptr;
        }
    } else if (path.starts_with("/")) {
        found = scene.Find(path);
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
    if (it == file->Templates.end()) Fail("reference \"" + std::string(reference) + "\" names no template");
    return Template(file, &it->second, name);
}

}  // namespace platform
