// Builds the objects of one scene or template file into a scene that is not yet live: every
// object and component first, then every field value (references can point anywhere in the
// file), collecting every error on the way. Making the scene live runs creation and activation.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_index.h"
#include "platform/content/content_error.h"
#include "platform/content/source_value.h"

namespace lakerace {

class Component;
class Scene;
class SceneObject;
struct TypeInfo;

enum class ContentKind { kScene, kTemplate };

class SceneFileReader {
  public:
    // Asset references are checked against the assets/ folder of `assets`.
    explicit SceneFileReader(const AssetSource& assets);

    // Reads `text` into `into`. `file` names the file in errors; the file must declare itself a
    // `kind` named `name`. Returns every error found; on any error `into` is to be thrown away.
    std::vector<ContentError> read(std::string_view text, const std::string& file, ContentKind kind,
                                   std::string_view name, Scene& into);

  private:
    // Field values wait until every object of the file exists.
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const SourceValue* fields;
        std::string object_path;
    };

    void read_top(const SourceValue& top, ContentKind kind, std::string_view name, Scene& into);
    void read_object(const SourceValue& value, Scene& scene, SceneObject* parent,
                     const std::string& parent_path);
    void read_transform(const SourceValue& value, SceneObject& object, const std::string& path);
    void read_component(const SourceValue& value, SceneObject& object, const std::string& path);
    void set_fields(const PendingFields& pending, Scene& scene);
    // Records every key of `value` (an object) that is not one of `known`.
    void check_keys(const SourceValue& value, const std::vector<std::string_view>& known,
                    const char* what, const std::string& path);
    void fail(int line, std::string object_path, std::string field, std::string message);

    AssetIndex assets_;
    std::string file_;
    std::vector<ContentError> errors_;
    std::vector<PendingFields> pending_;
    std::map<std::string, int> object_lines_;
};

}  // namespace lakerace
