// Run-time class information: every class of the library (and every class derived from one)
// describes itself once in a TMetaClass: its name, its base, how to create it, and its
// properties and events by name with typed setters. The form file reader and the class tests
// ("is a panel, or a descendant") work from it.
#pragma once

#include "SysUtils.h"
#include "Types.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vcl {

class TComponent;
class TMetaClass;

// The root of the class tree.
class TObject {
public:
    virtual ~TObject() = default;
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TMetaClass& Meta();
    virtual const TMetaClass& ClassType() const { return Meta(); }
    const std::string& ClassName() const;
    // True for the class itself and every descendant.
    bool InheritsFrom(const TMetaClass& cls) const;
};

// A property value as written in a form file.
struct TValue {
    enum class TKind { Integer, Float, String, Ident, Set, List, Binary };
    TKind Kind = TKind::Integer;
    std::int64_t Int = 0;
    double Float = 0.0;
    std::string Str;                // String, Ident, Binary (raw bytes)
    std::vector<std::string> Items; // Set (identifiers), List (strings)
};

// Names of an enumeration's values, in value order (value i is named Names[i]).
using TEnumNames = std::span<const char* const>;

// Conversions from a form-file value to a setter's parameter type; EConvertError on mismatch.
int ValueToInt(const TValue& v);
bool ValueToBool(const TValue& v);
double ValueToFloat(const TValue& v);
std::string ValueToString(const TValue& v);
std::vector<std::string> ValueToStrings(const TValue& v);
int ValueToEnum(const TValue& v, TEnumNames names);
unsigned ValueToSet(const TValue& v, TEnumNames names); // bit i for names[i]

// Case-insensitive ordering for names.
struct TNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class TMetaClass {
public:
    using TFactory = std::function<TComponent*(TComponent* owner)>;
    using TSetter = std::function<void(TObject& obj, const TValue& value)>;
    // Assigns a bound handler (an event's std::function held in std::any) to the event.
    using TEventSetter = std::function<void(TObject& obj, const std::any& handler)>;
    // Makes the event handler of a form instance by name, as the event's std::function.
    using THandlerMaker = std::function<std::any(TObject& form)>;
    // Stores a component in a form's member; false when its class does not fit the member.
    using TFieldBinder = std::function<bool(TObject& form, TComponent& component)>;

    TMetaClass(std::string name, const TMetaClass* parent, TFactory factory = nullptr);

    // A creatable class: T's constructor takes the owner.
    template <class T> static TMetaClass Of(std::string name, const TMetaClass& parent) {
        return TMetaClass(std::move(name), &parent,
                          [](TComponent* owner) -> TComponent* { return new T(owner); });
    }

    const std::string& Name() const { return FName; }
    const TMetaClass* Parent() const { return FParent; }
    bool InheritsFrom(const TMetaClass& other) const;
    bool CanCreate() const { return static_cast<bool>(FFactory); }
    TComponent* Create(TComponent* owner) const;

    // Lookups walk up to the base classes; names compare without regard to case.
    const TSetter* FindProperty(std::string_view name) const;
    const TEventSetter* FindEvent(std::string_view name) const;
    const THandlerMaker* FindHandler(std::string_view name) const;
    const TFieldBinder* FindField(std::string_view name) const;

    // --- registration ------------------------------------------------------------------------
    TMetaClass& Property(std::string name, TSetter setter);

    template <class C, class T> TMetaClass& Property(std::string name, void (C::*setter)(T)) {
        using V = std::remove_cvref_t<T>;
        return Property(std::move(name), [setter](TObject& obj, const TValue& v) {
            (dynamic_cast<C&>(obj).*setter)(Convert<V>(v));
        });
    }
    template <class C, class E>
    requires std::is_enum_v<E> TMetaClass& Property(std::string name, void (C::*setter)(E),
                                                    TEnumNames names) {
        return Property(std::move(name), [setter, names](TObject& obj, const TValue& v) {
            (dynamic_cast<C&>(obj).*setter)(static_cast<E>(ValueToEnum(v, names)));
        });
    }
    // A set property stored as a bit mask (bit i for names[i]).
    template <class C>
    TMetaClass& SetProperty(std::string name, void (C::*setter)(unsigned), TEnumNames names) {
        return Property(std::move(name), [setter, names](TObject& obj, const TValue& v) {
            (dynamic_cast<C&>(obj).*setter)(ValueToSet(v, names));
        });
    }

    // An event: a public std::function member of the class.
    template <class C, class F> TMetaClass& Event(std::string name, F C::*member) {
        FEvents.emplace(std::move(name), [member](TObject& obj, const std::any& handler) {
            const F* fn = std::any_cast<F>(&handler);
            if (!fn)
                throw EConvertError("the handler's parameters do not fit the event");
            dynamic_cast<C&>(obj).*member = *fn;
        });
        return *this;
    }

    // A form's event handler, bound by name from form files.
    template <class C, class... A> TMetaClass& Handler(std::string name, void (C::*method)(A...)) {
        FHandlers.emplace(std::move(name), [method](TObject& form) -> std::any {
            C* self = &dynamic_cast<C&>(form);
            return std::function<void(A...)>(
                [self, method](A... args) { (self->*method)(std::forward<A>(args)...); });
        });
        return *this;
    }

    // A form's member that receives the component of that name; registers the member's class
    // so that form files can create it.
    template <class C, class M> TMetaClass& Field(std::string name, M* C::*member);

private:
    template <class V> static V Convert(const TValue& v);

    std::string FName;
    const TMetaClass* FParent;
    TFactory FFactory;
    std::map<std::string, TSetter, TNameLess> FProperties;
    std::map<std::string, TEventSetter, TNameLess> FEvents;
    std::map<std::string, THandlerMaker, TNameLess> FHandlers;
    std::map<std::string, TFieldBinder, TNameLess> FFields;
};

template <class V> V TMetaClass::Convert(const TValue& v) {
    if constexpr (std::is_same_v<V, bool>)
        return ValueToBool(v);
    else if constexpr (std::is_integral_v<V>)
        return static_cast<V>(ValueToInt(v));
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<V>(ValueToFloat(v));
    else if constexpr (std::is_same_v<V, std::string>)
        return ValueToString(v);
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return ValueToStrings(v);
    else
        static_assert(sizeof(V) == 0, "no form-file conversion for this property type");
}

// --- the class registry: form files create components by class name -------------------------
// Registers the class (again registering the same class is harmless). The library's own classes
// are registered from the start.
void RegisterClass(const TMetaClass& cls);
// nullptr for an unknown name.
const TMetaClass* FindClass(std::string_view name);

template <class C, class M> TMetaClass& TMetaClass::Field(std::string name, M* C::*member) {
    RegisterClass(M::Meta());
    FFields.emplace(std::move(name), [member](TObject& form, TComponent& component) {
        M* typed = dynamic_cast<M*>(&component);
        if (!typed)
            return false;
        dynamic_cast<C&>(form).*member = typed;
        return true;
    });
    return *this;
}

} // namespace vcl
