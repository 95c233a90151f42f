// How the mixer control window makes the windows it opens: the six section windows and the
// settings dialog are registered here by the units that implement them, so the shell does not
// depend on them. A kind that nobody registered opens nothing: its box stays unchecked.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace vcl {
class TComponent;
class TForm;
} // namespace vcl
namespace model {
class TSettingsModel;
} // namespace model

// The section windows, in the order of the mixer control window's references.
enum class TSectionKind {
    AnalogInput,
    AnalogOutput,
    DigitalInput,
    DigitalOutput,
    AdatInput,
    AdatOutput
};
inline constexpr int SectionKindCount = 6;

// How to make and judge a section window of one kind.
struct TSectionWindowClass {
    // Creates the window (form file read, FormCreate run) with `owner` as its owner. May raise;
    // the silent abort ends a creation that failed quietly.
    std::function<vcl::TForm*(vcl::TComponent* owner)> Create;
    // Whether creation opened the window's handles and buffers, so that it may be shown.
    std::function<bool(const vcl::TForm& window)> Ready;
};

// Registers the class of a kind (a later registration replaces an earlier one; a class without
// Create withdraws it).
void RegisterSectionWindow(TSectionKind kind, TSectionWindowClass windowClass);
// The registered class, or nullptr.
const TSectionWindowClass* FindSectionWindow(TSectionKind kind);

// A section window unit registers itself at program start with a namespace-scope registrar:
//   const TSectionWindowRegistrar registrar{TSectionKind::AnalogInput, {create, ready}};
// (vexl95 links the section and settings libraries whole, so such objects are kept.)
struct TSectionWindowRegistrar {
    TSectionWindowRegistrar(TSectionKind kind, TSectionWindowClass windowClass) {
        RegisterSectionWindow(kind, std::move(windowClass));
    }
};

// The settings dialog of card `card`: created with `owner`, working on the shared driver
// settings record through `settings` for `cardCount` cards.
using TSettingsDialogFactory = std::function<vcl::TForm*(
    vcl::TComponent* owner, model::TSettingsModel* settings, int card, int cardCount)>;
// An empty factory withdraws the registration.
void RegisterSettingsDialog(TSettingsDialogFactory create);
// The registered factory, or nullptr.
const TSettingsDialogFactory* FindSettingsDialog();

struct TSettingsDialogRegistrar {
    explicit TSettingsDialogRegistrar(TSettingsDialogFactory create) {
        RegisterSettingsDialog(std::move(create));
    }
};
