/*
 * Builds trees of objects from descriptions, runs their hooks each frame and frees them in a fixed
 * order. Build and Instantiate share one path: NewObject creates the objects and lists their
 * components in pending, BindAll fills the fields once all exist, and BringToLife runs the first
 * hooks. Destroy only marks; FlushDestroyed collects the marked objects and passes them to
 * FreeNow, which also clears away failed builds and trial templates. New objects are appended to
 * objects, so everything from a remembered size onward belongs to the build in progress.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "platform/core/bind_context.h"
#include "platform/core/guard.h"
#include "platform/core/component_registry.h"

namespace platform {

using Pending = std::vector<std::pair<Component*, const ComponentDesc*>>;

Scene::~Scene() { Clear(); }

const std::string& Scene::Name() const {
    static const std::string none;
    return file ? file->Name : none;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    MakeUpChanged();
    SceneObject& object = *objects.back();
    if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
    object.alive = true;
    return object;
}

// Creates the object before its children, depth first: A with children B (holding C) and D is
// stored as A, B, C, D. Nothing is alive yet. pending keeps pointers into description, which must
// therefore outlive the binding.
SceneObject& Scene::NewObject(const ObjectDesc& description, SceneObject* parent, Pending& pending) {
    objects.push_back(std::make_unique<SceneObject>(*this, description.Name));
    MakeUpChanged();
    // The object sits on the heap behind its unique_ptr, so this reference survives the growth of
    // objects during the recursion below.
    SceneObject& object = *objects.back();
    object.activeSelf = description.Active;
    Transform& t = object.GetTransform();
    t.SetLocalPosition(description.Position);
    t.SetLocalRotation(EulerToQuat(description.Rotation));
    t.SetLocalScale(description.Scale);
    // The activation must be settled before CheckNeeds and BringToLife read it; a root has no
    // SetParent call, so it is refreshed directly.
    if (parent) t.SetParent(&parent->GetTransform(), false);
    else object.RefreshActivation();
    for (const ComponentDesc& c : description.Components) {
        std::unique_ptr<Component> component;
        try {
            component = registry.Create(c.Type);
        } catch (const SceneError& e) {
            throw SceneError(buildingPath + ": " + c.Where + ": " + e.what());
        }
        pending.emplace_back(&object.AddComponent(std::move(component)), &c);
    }
    for (const ObjectDesc& child : description.Children) NewObject(child, &object, pending);
    return object;
}

// Runs after the whole tree exists, so a field can refer to an object created later than its own.
// treeRoot is null for a scene file and the new root for a template.
void Scene::BindAll(const std::shared_ptr<const SceneFile>& sceneFile, SceneObject* treeRoot, const Pending& pending,
                    const std::string& templateName) {
    BindContext context(*this, sceneFile, treeRoot);
    for (const auto& [component, description] : pending) {
        // A template's trial build sits at the root; its places read as the template's.
        std::string path = component->Object().Path();
        // With a template named ball whose root is named Ball, the path /Ball/Skin is shown as
        // #ball/Skin.
        if (!templateName.empty() && treeRoot) path = "#" + templateName + path.substr(treeRoot->GetName().size() + 1);
        context.SetPlace(path + " " + description->Type);
        registry.BindFields(*component, *description->Fields, context);
    }
}

void Scene::BringToLife(std::vector<SceneObject*> built) {
    for (SceneObject* object : built) object->alive = true;
    // Every object of the build is alive before the first hook, so hooks can find each other.
    for (SceneObject* object : built) {
        if (!object->activeInHierarchy || object->pendingDestroy) continue;
        object->AwakeAll();
    }
    for (SceneObject* object : built) {
        if (!object->activeInHierarchy || object->pendingDestroy) continue;
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component& c = *object->components[i];
            if (c.awoken) CallGuarded(c, "OnEnable", [&] { c.OnEnable(); });
        }
    }
}

void Scene::Build(std::shared_ptr<const SceneFile> sceneFile) {
    size_t first = objects.size();
    Pending pending;
    buildingPath = sceneFile->Path;
    try {
        for (const ObjectDesc& root : sceneFile->Objects) NewObject(root, nullptr, pending);
        BindAll(sceneFile, nullptr, pending);
        CheckNeeds(*sceneFile, pending);
        CheckTemplates(sceneFile);
    } catch (...) {
        std::vector<SceneObject*> partial;
        for (size_t i = first; i < objects.size(); ++i) partial.push_back(objects[i].get());
        // Nothing has been awoken at this point, so FreeNow calls no OnDestroy, and file still
        // names the scene loaded before.
        FreeNow(partial);
        throw;
    }
    // Set after the last step that can reject the file and before the hooks, so FindTemplate
    // already serves them the new templates.
    file = std::move(sceneFile);
    // Collected before the hooks run, since objects they create are appended too and must not be
    // brought to life a second time.
    std::vector<SceneObject*> built;
    for (size_t i = first; i < objects.size(); ++i) built.push_back(objects[i].get());
    BringToLife(std::move(built));
}

void Scene::CheckTemplates(const std::shared_ptr<const SceneFile>& sceneFile) {
    // A template is otherwise first bound when the game clones it, mid-level, where a failure
    // can only be logged; built once here and freed before anything comes to life.
    for (const auto& [name, description] : sceneFile->Templates) {
        size_t first = objects.size();
        Pending pending;
        auto freeTrial = [&] {
            std::vector<SceneObject*> trial;
            for (size_t i = first; i < objects.size(); ++i) trial.push_back(objects[i].get());
            FreeNow(trial);
        };
        try {
            SceneObject& root = NewObject(description, nullptr, pending);
            BindAll(sceneFile, &root, pending, name);
        } catch (...) {
            freeTrial();
            throw;
        }
        freeTrial();
    }
}

// Looks only at the components of this build, so objects surviving from an earlier scene do not
// meet a need. A component of the needed type counts when its object is active in the hierarchy;
// an inactive one only changes the message.
void Scene::CheckNeeds(const SceneFile& sceneFile, const Pending& pending) const {
    for (const auto& [component, description] : pending) {
        for (const std::string& needed : registry.NeededInScene(description->Type)) {
            const SceneObject* inactive = nullptr;
            bool found = false;
            for (const auto& [other, otherDescription] : pending) {
                if (otherDescription->Type != needed) continue;
                if (other->Object().IsActiveInHierarchy()) found = true;
                else inactive = &other->Object();
            }
            if (found) continue;
            std::string place = sceneFile.Path + ": " + component->Object().Path() + " " + description->Type + ": ";
            if (inactive)
                throw SceneError(place + "needs an active " + needed + " in the scene; the one on '" + inactive->Path() +
                                 "' is inactive");
            throw SceneError(place + "needs a " + needed + " in the scene, and there is none");
        }
    }
}

SceneObject& Scene::Instantiate(const Template& source, SceneObject* parent) {
    if (!source) throw SceneError("cannot clone an empty template");
    size_t first = objects.size();
    Pending pending;
    SceneObject* root = nullptr;
    buildingPath = source.File()->Path;
    try {
        root = &NewObject(source.Description(), parent, pending);
        BindAll(source.File(), root, pending);
    } catch (...) {
        std::vector<SceneObject*> partial;
        for (size_t i = first; i < objects.size(); ++i) partial.push_back(objects[i].get());
        FreeNow(partial);
        throw;
    }
    std::vector<SceneObject*> built;
    for (size_t i = first; i < objects.size(); ++i) built.push_back(objects[i].get());
    BringToLife(std::move(built));
    // A hook may already have called Destroy on the clone; that only marks it, so the reference
    // stays good until the end of the frame.
    return *root;
}

Template Scene::FindTemplate(const std::string& name) const {
    if (!file) return {};
    auto it = file->Templates.find(name);
    // The description lives inside the file, so the Template is given the shared file along with
    // the pointer.
    return it == file->Templates.end() ? Template() : Template(file, &it->second, name);
}

void Scene::MarkDestroyed(SceneObject& object) {
    // A marked object has had its children marked too; one attached later is not reached by a
    // second call.
    if (object.pendingDestroy) return;
    object.pendingDestroy = true;
    MakeUpChanged();
    for (Transform* child : object.GetTransform().Children()) MarkDestroyed(child->Object());
}

void Scene::Destroy(SceneObject& object) {
    MarkDestroyed(object);
    destroyPending = true;
}

SceneObject* Scene::Find(std::string_view path) const {
    while (path.starts_with("/")) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects) {
        // The search goes on past a root that lacks the rest of the path: with two roots named A,
        // /A/B finds the B under the second if the first has none.
        if (o->pendingDestroy || o->GetTransform().GetParent() || o->GetName() != rootName) continue;
        Transform* found = o->GetTransform().Find(rest);
        if (found && !found->Object().pendingDestroy) return &found->Object();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects) {
        if (!o->GetTransform().GetParent() && !o->pendingDestroy) roots.push_back(o.get());
    }
    return roots;
}

// All start hooks that are due run before the first update hook. Objects created by these hooks
// are not in the snapshot and wait for the next frame.
void Scene::RunStartAndUpdate() {
    std::vector<SceneObject*> snapshot;
    snapshot.reserve(objects.size());
    for (const auto& o : objects) snapshot.push_back(o.get());
    // Objects are freed only at the end of the frame, so the snapshot stays valid throughout.
    for (SceneObject* object : snapshot) {
        // Indexed because a hook may add components to this object, and the test is repeated
        // inside because a hook may destroy or deactivate it.
        for (size_t i = 0; i < object->components.size(); ++i) {
            if (!object->alive || !object->activeInHierarchy || object->pendingDestroy) break;
            Component& c = *object->components[i];
            if (!c.awoken || c.started) continue;
            // Set before the call, so a start hook that fails is not run again in the next frame.
            c.started = true;
            CallGuarded(c, "OnStart", [&] { c.OnStart(); });
        }
    }
    for (SceneObject* object : snapshot) {
        for (size_t i = 0; i < object->components.size(); ++i) {
            if (!object->alive || !object->activeInHierarchy || object->pendingDestroy) break;
            Component& c = *object->components[i];
            if (!c.started) continue;
            CallGuarded(c, "OnUpdate", [&] { c.OnUpdate(); });
        }
    }
}

void Scene::FreeNow(std::vector<SceneObject*> doomed) {
    for (SceneObject* object : doomed) object->pendingDestroy = true;
    // From here FindAll leaves out the doomed objects, so a list it caches during a destroy hook
    // holds no pointer to them.
    MakeUpChanged();
    const std::unordered_set<SceneObject*> doomedSet(doomed.begin(), doomed.end());
    // Children before parents: a destroy hook may still look at its parent.
    std::vector<SceneObject*> order;
    std::function<void(SceneObject*)> visit = [&](SceneObject* object) {
        for (Transform* child : object->GetTransform().Children()) {
            if (doomedSet.count(&child->Object())) visit(&child->Object());
        }
        order.push_back(object);
    };
    // Each walk starts at a topmost doomed object, so none is visited twice: with A over B over C,
    // order becomes C, B, A.
    for (SceneObject* object : doomed) {
        Transform* parent = object->GetTransform().GetParent();
        if (!parent || !doomedSet.count(&parent->Object())) visit(object);
    }
    for (SceneObject* object : order) {
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component& c = *object->components[i];
            if (c.awoken) CallGuarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    for (SceneObject* object : order) {
        Transform& t = object->GetTransform();
        // A child given to a doomed object after it was marked stays, at the root.
        while (!t.Children().empty()) t.Children().back()->SetParent(nullptr, true);
        t.SetParent(nullptr, false);
    }
    std::vector<std::unique_ptr<SceneObject>> freed;
    // Closes the gaps in place and keeps creation order; a unique_ptr moved onto itself keeps its
    // object.
    auto keep = objects.begin();
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (doomedSet.count(it->get())) freed.push_back(std::move(*it));
        else *keep++ = std::move(*it);
    }
    objects.erase(keep, objects.end());
    // Components last, children first, after the scene no longer lists them.
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) it->reset();
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy further objects; keep going until none is left marked.
    while (destroyPending) {
        // Cleared before freeing, so a Destroy made by a hook sets it again and causes another
        // round.
        destroyPending = false;
        std::vector<SceneObject*> doomed;
        for (const auto& o : objects) {
            if (o->pendingDestroy) doomed.push_back(o.get());
        }
        if (!doomed.empty()) FreeNow(std::move(doomed));
    }
}

void Scene::DestroyAllButSurvivors() {
    // Only roots are asked, so the flag on a child does not save it when its root is destroyed.
    for (SceneObject* root : Roots()) {
        if (!root->survivesSceneLoads) Destroy(*root);
    }
}

void Scene::Clear() {
    for (const auto& o : objects) MarkDestroyed(*o);
    destroyPending = !objects.empty();
    FlushDestroyed();
}

}  // namespace platform
