/*
 * Converts form-file values to setter types, answers metaclass lookups and keeps the class
 * registry keyed by name. Each Find lookup starts at the class itself and follows FParent, so a
 * derived class's entry hides a base entry of the same name. Names are compared byte by byte with
 * std::tolower, so case is ignored. The standard classes are registered on the first FindClass
 * call, through a function-local static.
 */
#include "Class.h"

#include "Component.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace vcl {

namespace {

// Builds the wording for conversion errors.
const char* KindName(TValue::TKind kind) {
    switch (kind) {
    case TValue::TKind::Integer:
        return "an integer";
    case TValue::TKind::Float:
        return "a number";
    case TValue::TKind::String:
        return "a string";
    case TValue::TKind::Ident:
        return "a name";
    case TValue::TKind::Set:
        return "a set";
    case TValue::TKind::List:
        return "a list";
    case TValue::TKind::Binary:
        return "binary data";
    }
    // Reached only for a kind value outside the enumeration.
    return "a value";
}

[[noreturn]] void Mismatch(const TValue& v, const char* expected) {
    // For example "expected a number, found a string".
    throw EConvertError(std::string("expected ") + expected + ", found " + KindName(v.Kind));
}

bool SameName(std::string_view a, std::string_view b) {
    // Checks the lengths first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A linear search where the first match wins; -1 means the name is not in the table.
int IndexOfName(std::string_view name, TEnumNames names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameName(name, names[i]))
            return static_cast<int>(i);
    return -1;
}

std::map<std::string, const TMetaClass*, TNameLess>& ClassRegistry() {
    // Created on first use, so RegisterClass works even when it is called from other static
    // initialisers.
    static std::map<std::string, const TMetaClass*, TNameLess> registry;
    return registry;
}

} // namespace

bool TNameLess::operator()(std::string_view a, std::string_view b) const {
    // Orders names as if both were lowercase. The comparator is transparent, so a string_view can
    // search the maps without building a std::string.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// --- value conversions -----------------------------------------------------------------------

// Named integer constants a form file may use for integer properties: colours, cursors,
// character sets and modal results.
static const std::map<std::string, std::int64_t, TNameLess>& IntegerConstants() {
    static const std::map<std::string, std::int64_t, TNameLess> constants = {
        {"clBlack", clBlack},
        {"clMaroon", clMaroon},
        {"clGreen", clGreen},
        {"clOlive", clOlive},
        {"clNavy", clNavy},
        {"clPurple", clPurple},
        {"clTeal", clTeal},
        {"clGray", clGray},
        {"clSilver", clSilver},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clYellow", clYellow},
        {"clBlue", clBlue},
        {"clFuchsia", clFuchsia},
        {"clAqua", clAqua},
        {"clWhite", clWhite},
        {"clScrollBar", clScrollBar},
        {"clBackground", clBackground},
        {"clActiveCaption", clActiveCaption},
        {"clInactiveCaption", clInactiveCaption},
        {"clWindow", clWindow},
        {"clWindowFrame", clWindowFrame},
        {"clWindowText", clWindowText},
        {"clCaptionText", clCaptionText},
        {"clBtnFace", clBtnFace},
        {"clBtnShadow", clBtnShadow},
        {"clGrayText", clGrayText},
        {"clBtnText", clBtnText},
        {"clBtnHighlight", clBtnHighlight},
        {"cl3DDkShadow", cl3DDkShadow},
        {"cl3DLight", cl3DLight},
        {"clInfoText", clInfoText},
        {"clInfoBk", clInfoBk},
        {"clNone", clNone},
        {"crDefault", crDefault},
        {"crArrow", crArrow},
        {"crCross", crCross},
        {"crIBeam", crIBeam},
        {"crSizeNS", crSizeNS},
        {"crSizeWE", crSizeWE},
        {"crHourGlass", crHourGlass},
        {"crHandPoint", crHandPoint},
        {"ANSI_CHARSET", 0},
        {"DEFAULT_CHARSET", 1},
        {"SYMBOL_CHARSET", 2},
        {"OEM_CHARSET", 255},
        {"mrNone", mrNone},
        {"mrOk", mrOk},
        {"mrCancel", mrCancel},
        {"mrAbort", mrAbort},
        {"mrRetry", mrRetry},
        {"mrIgnore", mrIgnore},
        {"mrYes", mrYes},
        {"mrNo", mrNo},
    };
    return constants;
}

int ValueToInt(const TValue& v) {
    if (v.Kind == TValue::TKind::Ident) {
        // Looked up without regard to case, so "CLRED" finds clRed.
        auto it = IntegerConstants().find(v.Str);
        if (it == IntegerConstants().end())
            throw EConvertError("unknown constant " + v.Str);
        return static_cast<int>(it->second);
    }
    if (v.Kind != TValue::TKind::Integer)
        Mismatch(v, "an integer");
    // Accepts INT_MIN up to UINT_MAX, so hex values written as unsigned, such as colours, fit.
    if (v.Int < INT_MIN || v.Int > UINT_MAX)
        throw EConvertError("integer out of range");
    // For example, $FFFFFFFF (4294967295) becomes -1.
    return static_cast<int>(static_cast<std::uint32_t>(v.Int)); // $80000000 and up wrap
}

bool ValueToBool(const TValue& v) {
    // Only the identifiers True and False are accepted, in any case; an integer 1 is a mismatch.
    if (v.Kind == TValue::TKind::Ident) {
        if (SameName(v.Str, "True"))
            return true;
        if (SameName(v.Str, "False"))
            return false;
    }
    Mismatch(v, "True or False");
}

double ValueToFloat(const TValue& v) {
    if (v.Kind == TValue::TKind::Float)
        return v.Float;
    // Integers are widened, so a whole number can be written for a float property.
    if (v.Kind == TValue::TKind::Integer)
        return static_cast<double>(v.Int);
    Mismatch(v, "a number");
}

std::string ValueToString(const TValue& v) {
    // Binary is accepted as well, and its raw bytes come back as the string.
    if (v.Kind != TValue::TKind::String && v.Kind != TValue::TKind::Binary)
        Mismatch(v, "a string");
    return v.Str;
}

std::vector<std::string> ValueToStrings(const TValue& v) {
    if (v.Kind != TValue::TKind::List)
        Mismatch(v, "a list of strings");
    return v.Items;
}

int ValueToEnum(const TValue& v, TEnumNames names) {
    if (v.Kind != TValue::TKind::Ident)
        Mismatch(v, "a name");
    int index = IndexOfName(v.Str, names);
    if (index < 0)
        throw EConvertError("unknown value " + v.Str);
    return index;
}

unsigned ValueToSet(const TValue& v, TEnumNames names) {
    if (v.Kind != TValue::TKind::Set)
        Mismatch(v, "a set");
    unsigned bits = 0;
    for (const std::string& item : v.Items) {
        int index = IndexOfName(item, names);
        if (index < 0)
            throw EConvertError("unknown set element " + item);
        // For names {a,b,c}, the set [a,c] gives bits 0b101 = 5.
        bits |= 1u << index;
    }
    return bits;
}

// --- TObject ---------------------------------------------------------------------------------

const TMetaClass& TObject::Meta() {
    static const TMetaClass meta("TObject", nullptr);
    return meta;
}

const std::string& TObject::ClassName() const {
    return ClassType().Name();
}

bool TObject::InheritsFrom(const TMetaClass& cls) const {
    return ClassType().InheritsFrom(cls);
}

// --- TMetaClass ------------------------------------------------------------------------------

TMetaClass::TMetaClass(std::string name, const TMetaClass* parent, TFactory factory)
    : FName(std::move(name)), FParent(parent), FFactory(std::move(factory)) {}

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
    // Includes the class itself, so every class inherits from itself.
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (c == &other)
            return true;
    return false;
}

TComponent* TMetaClass::Create(TComponent* owner) const {
    // Classes built without a factory, such as the application class, cannot be made from a form
    // file.
    if (!FFactory)
        throw EInvalidOperation("class " + FName + " cannot be created by name");
    return FFactory(owner);
}

const TMetaClass::TSetter* TMetaClass::FindProperty(std::string_view name) const {
    // The most derived class wins when a property name is registered at several levels.
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (auto it = c->FProperties.find(name); it != c->FProperties.end())
            return &it->second;
    return nullptr;
}

const TMetaClass::TEventSetter* TMetaClass::FindEvent(std::string_view name) const {
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (auto it = c->FEvents.find(name); it != c->FEvents.end())
            return &it->second;
    return nullptr;
}

const TMetaClass::THandlerMaker* TMetaClass::FindHandler(std::string_view name) const {
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (auto it = c->FHandlers.find(name); it != c->FHandlers.end())
            return &it->second;
    return nullptr;
}

const TMetaClass::TFieldBinder* TMetaClass::FindField(std::string_view name) const {
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (auto it = c->FFields.find(name); it != c->FFields.end())
            return &it->second;
    return nullptr;
}

TMetaClass& TMetaClass::Property(std::string name, TSetter setter) {
    // Registering a name again replaces its setter, whereas Event, Handler and Field keep the
    // first entry because they use emplace.
    FProperties.insert_or_assign(std::move(name), std::move(setter));
    return *this;
}

// --- registry --------------------------------------------------------------------------------

void RegisterStandardClasses(); // StandardClasses.cpp

void RegisterClass(const TMetaClass& cls) {
    // Keyed by the class name; a later class with the same name replaces the earlier one.
    ClassRegistry().insert_or_assign(cls.Name(), &cls);
}

const TMetaClass* FindClass(std::string_view name) {
    // The comma expression runs RegisterStandardClasses exactly once, on the first lookup, because
    // the static is initialised only once.
    static const bool standard = (RegisterStandardClasses(), true);
    (void)standard;
    auto it = ClassRegistry().find(name);
    return it == ClassRegistry().end() ? nullptr : it->second;
}

} // namespace vcl
