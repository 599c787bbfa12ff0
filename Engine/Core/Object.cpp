/*
 * Gives each engine object an identity record, a Life, that can outlast it, and builds the error
 * messages that name objects. Constructors attach a fresh Life, MarkDestroyed flags it, and the
 * destructor clears its pointer and leaves the name behind. ThrowDeadRef reads what remains to say
 * which object a stale Ref meant.
 */
#include "Engine/Core/Object.h"

#include "Engine/Core/Ref.h"
#include "Engine/Core/Shield.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fmt/format.h>

namespace Engine {

namespace {

int nextInstanceId = 0;

std::shared_ptr<ObjectDetail::Life> NewLife(Object* object) {
    auto life = std::make_shared<ObjectDetail::Life>();
    life->object = object;
    // Incremented first, so ids start at 1 and 0 stays the value of a Life not yet assigned.
    life->instanceId = ++nextInstanceId;
    return life;
}

std::string Describe(const ObjectDetail::Life& life, const std::string& name) {
    std::string type = life.type != nullptr ? TypeName(*life.type) : "object";
    return fmt::format("{} '{}'", type, name);
}

} // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // On failure the mangled name is used instead. The demangled buffer comes from malloc, hence
    // the free below, which accepts null.
    std::string result = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return result;
}

Object::Object() : life(NewLife(this)) {}

Object::Object(std::string objectName) : life(NewLife(this)), name(std::move(objectName)) {}

Object::Object(const Object& other)
    : std::enable_shared_from_this<Object>(other), life(NewLife(this)), name(other.name) {
    // Taken from the source because typeid(*this) inside this constructor would give only Object.
    life->type = other.life->type;
}

Object::~Object() {
    life->object = nullptr;
    life->destroyed = true;
    // The name can be moved out as the object is going; the Life keeps it for ThrowDeadRef.
    life->nameAfterRelease = std::move(name);
}

std::string Object::GetTypeName() const {
    return TypeName(typeid(*this));
}

void Object::MarkDestroyed() {
    life->destroyed = true;
    // Recorded now, while the object is whole: in ~Object the dynamic type would already be
    // reduced to Object.
    if (life->type == nullptr) {
        life->type = &typeid(*this);
    }
}

void Object::CarryOutDestruction() {
    Shield("OnDestroyed", this, [this] { OnDestroyed(); });
}

namespace ObjectDetail {

void ThrowDeadRef(const Life* life, const std::type_info& wanted) {
    if (life == nullptr) {
        throw EngineError(
            fmt::format("an empty Ref<{}> was dereferenced: test the Ref before using it", TypeName(wanted)));
    }
    throw EngineError(fmt::format("the {} was destroyed and its memory released, but a Ref to it was still used: "
                                  "test the Ref (false once destroyed) before using it",
                                  Describe(*life, life->nameAfterRelease)));
}

} // namespace ObjectDetail

namespace ShieldDetail {

void Report(const std::exception* error, std::string_view callback, const Object* target) {
    // Gives, for example, "OnDestroyed of Engine::Door 'gate'", or just the callback's name
    // without a target.
    std::string context = target != nullptr
                              ? fmt::format("{} of {} '{}'", callback, target->GetTypeName(), target->GetName())
                              : std::string(callback);
    if (error != nullptr) {
        Log::Exception(*error, context);
    } else {
        Log::Error(fmt::format("{}: an exception that is not a std::exception\n{}", context, CurrentStackTrace(2)));
    }
}

} // namespace ShieldDetail

} // namespace Engine
