/*
 * Keeps an ordered list of counted references to the objects of a path.
 */
#include "VUNPathElement.h"

#include "VUNMetaClass.h"

VUN_IMPLEMENT_CLASS(VUNPathElement, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

VUNPathElement::VUNPathElement(const std::vector<VUNBaseUnknown*>& objects) {
  for (VUNBaseUnknown* object : objects) AddChildElement(object);
}

VUNPathElement::~VUNPathElement() = default;

void VUNPathElement::AddChildElement(VUNBaseUnknown* object) {
  // Null objects take no place, so later ones move up: a, null, b puts b at index 1.
  if (!object) return;
  // Taken before Adopt, which wraps the pointer as a reference already counted.
  object->AddRef();
  objects_.push_back(VUNRef<VUNBaseUnknown>::Adopt(object));
}

VUNBaseUnknown* VUNPathElement::operator[](int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  return objects_[static_cast<std::size_t>(index)].get();
}
