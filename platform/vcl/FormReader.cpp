// Streaming a form file into a form: components created by class name, properties set in file
// order while loading, events bound to the form's handlers by name, named components bound to
// the form's members, then Loaded on every component.
#include "Form.h"
#include "FormFile.h"

#include <vector>

namespace vcl {

namespace {

// Reads a parsed form-file tree depth first, turning each problem into an EFormFileError that
// carries the file name and the line of the node or property at fault.
class TFormReader {
public:
    TFormReader(TForm& form, std::string fileName) : FForm(form), FFileName(std::move(fileName)) {}

    void Read(const TFormObject& root) {
        // The root node must name the form's own class; only its children create new components.
        if (root.ClassName != FForm.ClassName())
            Fail(root.Line,
                 "the form file describes " + root.ClassName + ", not " + FForm.ClassName());
        FForm.BeginLoading();
        SetName(FForm, root);
        ApplyProperties(FForm, root);
        ReadChildren(FForm, root);
        // Loaded runs only after the whole tree has been read: first on each component in creation
        // order (parents before their children), then on the form last.
        for (TComponent* c : FLoaded)
            c->Loaded();
        static_cast<TComponent&>(FForm).Loaded();
    }

private:
    [[noreturn]] void Fail(int line, const std::string& message) const {
        // Failures read like "main.dfm:12: unknown class TFoo": the file name, the line of the
        // node or property, then the message.
        throw EFormFileError(FFileName + ":" + std::to_string(line) + ": " + message);
    }

    // A name the component refuses (SetName throws) is reported at the node's line with the
    // exception's message.
    void SetName(TComponent& component, const TFormObject& node) {
        try {
            component.SetName(node.Name);
        } catch (const std::exception& e) {
            Fail(node.Line, e.what());
        }
    }

    void ReadChildren(TComponent& parent, const TFormObject& node) {
        for (const TFormObject& child : node.Children)
            ReadComponent(parent, child);
    }

    // Every component at any depth is owned by the form, not by the node it is nested in. Only
    // controls also get a parent, and that parent must be a windowed control.
    void ReadComponent(TComponent& parent, const TFormObject& node) {
        const TMetaClass* cls = FindClass(node.ClassName);
        if (!cls || !cls->CanCreate())
            Fail(node.Line, "unknown class " + node.ClassName);
        TComponent* component = cls->Create(&FForm);
        component->BeginLoading();
        // It is recorded right after creation, so the order of Loaded calls follows the order of
        // the file.
        FLoaded.push_back(component);
        SetName(*component, node);
        // The parent is set before the field binding and the properties, so property setters see
        // the control already inside its container.
        if (auto* control = dynamic_cast<TControl*>(component)) {
            auto* container = dynamic_cast<TWinControl*>(&parent);
            if (!container)
                Fail(node.Line, parent.Name() + " cannot hold the control " + node.Name);
            control->SetParent(container);
        }
        BindField(*component, node);
        ApplyProperties(*component, node);
        ReadChildren(*component, node);
    }

    // A node whose name matches no member of the form is left unbound; a matching member that
    // rejects this class fails.
    void BindField(TComponent& component, const TFormObject& node) {
        const TMetaClass::TFieldBinder* binder = FForm.ClassType().FindField(node.Name);
        if (binder && !(*binder)(FForm, component))
            Fail(node.Line, "the member " + node.Name + " of " + FForm.ClassName() +
                                " does not take a " + node.ClassName);
    }

    void ApplyProperties(TComponent& component, const TFormObject& node) {
        for (const TFormProperty& property : node.Properties)
            ApplyProperty(component, property);
    }

    void ApplyProperty(TComponent& component, const TFormProperty& property) {
        const TMetaClass& cls = component.ClassType();
        // Events are looked up before properties, so a name known as both is always bound as an
        // event.
        if (const TMetaClass::TEventSetter* event = cls.FindEvent(property.Name)) {
            BindEvent(component, *event, property);
            return;
        }
        const TMetaClass::TSetter* setter = cls.FindProperty(property.Name);
        if (!setter)
            Fail(property.Line, "unknown property " + property.Name + " of " + cls.Name());
        try {
            (*setter)(component, property.Value);
        } catch (const std::exception& e) {
            // A setter's exception is reported with the property and component names added in
            // front of its message.
            Fail(property.Line, property.Name + " of " + component.Name() + ": " + e.what());
        }
    }

    void BindEvent(TComponent& component, const TMetaClass::TEventSetter& event,
                   const TFormProperty& property) {
        // The value must be a bare identifier naming a method of the form, not of the component
        // that raises the event.
        if (property.Value.Kind != TValue::TKind::Ident)
            Fail(property.Line, property.Name + " expects the name of a handler");
        const std::string& handler = property.Value.Str;
        const TMetaClass::THandlerMaker* maker = FForm.ClassType().FindHandler(handler);
        if (!maker)
            Fail(property.Line,
                 "unknown handler " + handler + " (no method of " + FForm.ClassName() + ")");
        try {
            event(component, (*maker)(FForm));
        } catch (const std::exception&) {
            // Any exception while making or setting the handler is reported as a mismatch, and the
            // original message is dropped.
            Fail(property.Line, "the handler " + handler + " does not fit " + property.Name);
        }
    }

    TForm& FForm;
    std::string FFileName;
    std::vector<TComponent*> FLoaded; // creation order
};

} // namespace

// Finds the form file registered under the class name, parses it and reads it into this form.
// DoCreate runs only after that succeeds, so any failure throws before DoCreate.
void TForm::InitForm() {
    const TFormFileEntry* file = FindFormFile(ClassName());
    if (!file)
        throw EFormFileError("no form file for " + ClassName());
    TFormReader(*this, file->FileName).Read(ParseFormFile(file->Text, file->FileName));
    DoCreate();
}

} // namespace vcl
