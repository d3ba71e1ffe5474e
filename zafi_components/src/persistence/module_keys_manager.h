#pragma once
#include <optional>

#include "zafi_components/src/persistence/module_keys.h"
#include "zafi_state/src/container.h"

namespace zafi {

// The values of one "getResult", named. Null (empty) values keep what the keys hold, except
// for apiKey, userId and workoutCategories, which are always replaced, and dashboardItems,
// where null means the default items.
struct ModuleKeysUpdate {
    QString apiKey;
    QString userId;
    std::optional<int> assessmentId;
    std::optional<json::object> colorTheme;
    std::optional<json::object> textTheme;
    std::optional<QStringList> dashboardItems;
    std::optional<QString> fontFamily;
    std::optional<bool> isAppBarTransparent;
    std::optional<QString> primaryColor;
    std::optional<int> reliefId;
    std::optional<QString> startingPage;
    std::optional<QString> apiBaseUrl;
    json::array workoutCategories;
    std::optional<int> workoutId;
    std::optional<QString> locale; // in its canonical form (normalizedLanguageTag)
};

class ModuleKeysManager : public state::Notifier<ModuleKeys> {
public:
    void updateModuleKeys(const ModuleKeysUpdate& update);

protected:
    ModuleKeys build() override { return ModuleKeys{}; }
};

// The id of the chosen pre-made workout template, if any.
class SelectedWorkoutId : public state::Notifier<std::optional<int>> {
public:
    void set(std::optional<int> id) { setState(id); }

protected:
    std::optional<int> build() override { return std::nullopt; }
};

inline const auto moduleKeysManagerProvider = state::NotifierProvider<ModuleKeysManager>::keepAlive("moduleKeysManagerProvider");
inline const auto selectedWorkoutIdProvider = state::NotifierProvider<SelectedWorkoutId>::keepAlive("selectedWorkoutIdProvider");

} // namespace zafi
