/*
 * Reference counting with deferred release. An object deletes itself when its count reaches zero,
 * and autorelease() puts off one release until the pool is next cleared.
 */
#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain of an object that was already freed");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release of an object that was already freed");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

// Each call owes one release, so an object added twice is released twice.
void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> objects;
    // Releasing can run destructors that autorelease more objects. Those land in the emptied
    // member list and wait for the next clear().
    objects.swap(_objects);
    for (Ref* o : objects) o->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
