/*
 * Turns scene text into a SceneFile of plain descriptions and creates no scene objects. The size
 * and nesting of the text are checked before the JSON library sees it; then Parser walks the
 * objects and templates recursively, carrying the path of the current object for its messages.
 * Component fields and top-level sections other than objects and templates are kept as JSON, to be
 * read later. What these checks refuse is raised as a SceneError that starts with the file's path.
 */
#include "platform/core/scene_file.h"

#include <nlohmann/json.hpp>

#include "platform/core/bounded_file.h"

namespace platform {
namespace {

using Json = nlohmann::json;

class Parser {
public:
    explicit Parser(const std::string& path) : path(path) {}

    // Never returns, which lets the readers below use a value right after its check.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw SceneError(path + ": " + where + ": " + what);
    }

    Vec3 ReadVec3(const Json& value, const std::string& where) const {
        if (!value.is_array() || value.size() != 3) Fail(where, "expected an array of 3 numbers");
        Vec3 v;
        for (int i = 0; i < 3; ++i) {
            if (!value[i].is_number()) Fail(where, "expected an array of 3 numbers");
            v[i] = value[i].get<float>();
        }
        return v;
    }

    // Reads one object and, by recursion, its children. Keys left out keep the defaults of
    // ObjectDesc. For the name Ball under /Table, Where becomes /Table/Ball, and its third
    // component is placed at /Table/Ball.components[2].
    ObjectDesc ReadObject(const Json& value, const std::string& parentPath) const {
        if (!value.is_object()) Fail(parentPath.empty() ? "/" : parentPath, "expected an object description");
        ObjectDesc object;
        // The name is read ahead of the loop because messages about the other keys need Where.
        auto name = value.find("name");
        if (name == value.end() || !name->is_string() || name->get<std::string>().empty())
            Fail(parentPath + "/?", "an object needs a non-empty \"name\" text");
        object.Name = name->get<std::string>();
        // Scene::Find splits its path at '/', so such a name could not be looked up.
        if (object.Name.find('/') != std::string::npos) Fail(parentPath + "/" + object.Name, "an object name cannot hold '/'");
        object.Where = parentPath + "/" + object.Name;
        for (const auto& [key, field] : value.items()) {
            if (key == "name") continue;
            if (key == "active") {
                if (!field.is_boolean()) Fail(object.Where, "\"active\" must be true or false");
                object.Active = field.get<bool>();
            } else if (key == "position") {
                object.Position = ReadVec3(field, object.Where + ".position");
            } else if (key == "rotation") {
                object.Rotation = ReadVec3(field, object.Where + ".rotation");
            } else if (key == "scale") {
                object.Scale = ReadVec3(field, object.Where + ".scale");
            } else if (key == "components") {
                if (!field.is_array()) Fail(object.Where, "\"components\" must be an array");
                for (size_t i = 0; i < field.size(); ++i) {
                    const Json& c = field[i];
                    std::string where = object.Where + ".components[" + std::to_string(i) + "]";
                    if (!c.is_object()) Fail(where, "expected a component object");
                    auto type = c.find("type");
                    if (type == c.end() || !type->is_string()) Fail(where, "a component needs a \"type\" text");
                    // Keeps the component's whole JSON, type included; its fields are not checked
                    // until they are bound.
                    object.Components.push_back({type->get<std::string>(), std::make_shared<const Json>(c), where});
                }
            } else if (key == "children") {
                if (!field.is_array()) Fail(object.Where, "\"children\" must be an array");
                for (const Json& child : field) object.Children.push_back(ReadObject(child, object.Where));
            } else {
                // Refusing unknown keys turns a misspelt one such as "postion" into an error,
                // where ignoring it would silently leave the default.
                Fail(object.Where, "unknown key \"" + key + "\"");
            }
        }
        return object;
    }

private:
    // Refers to the caller's string, which must outlive the parser.
    const std::string& path;
};

// The parser's own recursion and every later walk over the values are bounded by the nesting, so
// it is measured on the text before anything is built.
void CheckNesting(const std::string& text, const std::string& path) {
    // Counts the brackets still open outside strings: {"objects":[{ reaches 3. Mismatched or stray
    // closing brackets are left for Json::parse to report.
    int depth = 0;
    size_t line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > cSceneFileMaxDepth)
                throw SceneError(path + ": line " + std::to_string(line) + ": nested deeper than " +
                                 std::to_string(cSceneFileMaxDepth) + " levels of arrays and objects");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

std::shared_ptr<SceneFile> ParseSceneText(const std::string& text, const std::string& path, const std::string& sceneName) {
    if (text.size() > cSceneFileMaxBytes)
        throw SceneError(path + ": larger than " + DescribeBytes(cSceneFileMaxBytes) + ", the most it may hold");
    CheckNesting(text, path);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw SceneError(path + ": not valid JSON: " + e.what());
    }
    Parser parser(path);
    if (!root.is_object()) parser.Fail("top level", "expected an object with \"objects\"");
    auto file = std::make_shared<SceneFile>();
    file->Name = sceneName;
    file->Path = path;
    auto objects = root.find("objects");
    if (objects == root.end() || !objects->is_array()) parser.Fail("top level", "expected an \"objects\" array");
    for (const Json& object : *objects) file->Objects.push_back(parser.ReadObject(object, ""));
    for (const auto& [key, section] : root.items()) {
        if (key == "objects") continue;
        if (key == "templates") {
            if (!section.is_object()) parser.Fail("templates", "expected an object of named templates");
            for (const auto& [name, body] : section.items()) {
                // Places in a template start with # and its name, as in #ball/Ball, which tells
                // them from scene paths.
                ObjectDesc desc = parser.ReadObject(body, "#" + name);
                // Keys in a parsed JSON object are unique, so emplace cannot drop a template.
                file->Templates.emplace(name, std::move(desc));
            }
            continue;
        }
        // Unlike a key inside an object description, an unknown top-level key is accepted and
        // stored under its name.
        file->Sections[key] = std::make_shared<const Json>(section);
    }
    return file;
}

std::shared_ptr<SceneFile> ParseSceneFile(const std::string& path, const std::string& sceneName) {
    std::string text, error;
    if (!ReadBoundedFile(path, cSceneFileMaxBytes, text, error)) {
        // Only the start of the reader's message is matched, and the whole is replaced with words
        // that fit a scene.
        if (error.starts_with("is a folder")) error = "is a folder, not a scene file";
        throw SceneError(path + ": " + error);
    }
    return ParseSceneText(text, path, sceneName);
}

}  // namespace platform
