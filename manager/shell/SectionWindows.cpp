/*
 * Keeps the registrations in function-local statics, so registrars that run while other units are
 * being initialised find them already built. Each section kind has an optional class slot, and the
 * settings dialog has one optional factory.
 */
#include "SectionWindows.h"

#include <array>
#include <optional>

namespace {

std::array<std::optional<TSectionWindowClass>, SectionKindCount>& SectionClasses() {
    static std::array<std::optional<TSectionWindowClass>, SectionKindCount> classes;
    return classes;
}

std::optional<TSettingsDialogFactory>& SettingsFactory() {
    static std::optional<TSettingsDialogFactory> factory;
    return factory;
}

} // namespace

void RegisterSectionWindow(TSectionKind kind, TSectionWindowClass windowClass) {
    // at() throws std::out_of_range for a kind outside the six slots.
    SectionClasses().at(static_cast<std::size_t>(kind)) = std::move(windowClass);
}

const TSectionWindowClass* FindSectionWindow(TSectionKind kind) {
    const auto& entry = SectionClasses().at(static_cast<std::size_t>(kind));
    // A class with an empty Create counts as unregistered.
    return entry && entry->Create ? &*entry : nullptr;
}

void RegisterSettingsDialog(TSettingsDialogFactory create) {
    SettingsFactory() = std::move(create);
}

const TSettingsDialogFactory* FindSettingsDialog() {
    const auto& factory = SettingsFactory();
    return factory && *factory ? &*factory : nullptr;
}
