/*
 * Turns one named JSON resource into the table value held under that same name. Its failures are
 * thrown without a table name, which the outer handler fills in.
 */
#include "data/res_loader.h"

#include "data/table_load_error.h"
#include "platform/resources/resources.h"

namespace game {

platform::JsonValue ResLoader::GetResDict(const std::string& jsonName) {
    try {
        std::string why;
        const auto text = platform::Resources::LoadText("Json/" + jsonName, why);
        if (!text)
            TableLoadError::Throw("",
                                  why == "the file is missing" ? "the table file is missing" : why);
        platform::JsonValue root;
        try {
            root = platform::Json::Parse(*text);
        } catch (const platform::JsonError& e) {
            // Thrown from within a handler, this still reaches the outer catch below.
            TableLoadError::Throw("", e.what());
        }
        if (!root.is_object()) TableLoadError::Throw("", "the root is not a JSON object");
        auto it = root.find(jsonName);
        if (it == root.end())
            TableLoadError::Throw("", "the root has no member '" + jsonName + "'");
        return std::move(*it);
    } catch (TableLoadError& e) {
        e.SetTable(jsonName);
        // Rethrows the same exception object, so the name just set travels with it.
        throw;
    }
}

}  // namespace game
