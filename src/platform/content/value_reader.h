// Turns a value written in a content file into the value of a component field of a given type:
// numbers in range, enum values by name, references by path within the same file, event-hook
// bindings checked against the type registry, and asset paths that exist under content/assets/.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_index.h"
#include "platform/content/content_error.h"
#include "platform/content/source_value.h"
#include "platform/core/field_value.h"
#include "platform/core/type_registry.h"

namespace lakerace {

class Scene;

class ValueReader {
  public:
    // References resolve in `scene`, the file's own objects; errors go to `errors`.
    // Asset references are checked against `assets`.
    ValueReader(const Scene& scene, AssetIndex& assets, std::string file,
                std::vector<ContentError>& errors);

    // The value for a field of `type`, or nothing after recording why not. `object_path` and
    // `field` ("TextLabel.fontSize") say where the value is, for the error.
    std::optional<FieldValue> read(const SourceValue& value, const FieldType& type,
                                   const std::string& object_path, const std::string& field);

    // A number for a float, refused outside the float range.
    std::optional<float> read_float(const SourceValue& value, const std::string& object_path,
                                    const std::string& field);

  private:
    // The object at "/Root/Child", or nullptr after recording why not (bad syntax, no such
    // object).
    SceneObject* resolve(const SourceValue& path, const std::string& object_path,
                         const std::string& field);

    struct Site {
        const std::string& object_path;
        const std::string& field;
    };

    std::optional<FieldValue> read_value(const SourceValue& value, const FieldType& type,
                                         const Site& site);
    std::optional<FieldValue> read_int(const SourceValue& value, const Site& site);
    std::optional<FieldValue> read_enum(const SourceValue& value, const EnumInfo& info,
                                        const Site& site);
    std::optional<FieldValue> read_component(const SourceValue& value, const FieldType& type,
                                             const Site& site);
    std::optional<FieldValue> read_asset(const SourceValue& value, AssetKind kind,
                                         const Site& site);
    std::optional<FieldValue> read_elements(const SourceValue& value, const FieldType& type,
                                            const Site& site);
    std::optional<FieldValue> read_hook(const SourceValue& value, const Site& site);
    std::optional<HookBinding> read_binding(const SourceValue& value, const Site& site);
    std::optional<OpArg> read_argument(const SourceValue* argument, const OperationInfo& op,
                                       const std::string& type_name, int line, const Site& site);

    std::nullopt_t fail(const SourceValue& value, const Site& site, std::string message);
    std::nullopt_t fail_at(int line, const Site& site, std::string message);
    std::nullopt_t wrong_kind(const SourceValue& value, const Site& site,
                              std::string_view expected);

    const Scene& scene_;
    AssetIndex& assets_;
    std::string file_;
    std::vector<ContentError>& errors_;
};

}  // namespace lakerace
