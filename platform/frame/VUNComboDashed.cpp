#include "VUNComboDashed.h"

VUN_IMPLEMENT_CLASS(VUNComboDashed, VUNKindImplementation, VUNComboIndex, "VUNNull")

VUNComboDashed::VUNComboDashed(VUNDialog* parent, const VUNString& key, unsigned long long style,
                               int firstOption, int secondOption)
    : VUNComboIndex(parent, key, style, 1, kLastLineType, firstOption, secondOption) {}

VUNComboDashed::~VUNComboDashed() = default;
