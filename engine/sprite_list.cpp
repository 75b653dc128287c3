// The engine's ordered list of sprite references.
#include "engine/sprite_list.h"

#include <algorithm>

#include "platform/rtl_errors.h"

// Every accessor below runs this first, so a negative index or one at or past Count() raises
// EListError instead of reaching the vector.
void TSpriteList::Check(int32_t I) const {
    if (I < 0 || I >= Count()) throw EListError(I);
}

TSprite* TSpriteList::GetSprite(int32_t I) const {
    Check(I);
    return Items[static_cast<std::size_t>(I)];
}

void TSpriteList::PutSprite(int32_t I, TSprite* S) {
    Check(I);
    Items[static_cast<std::size_t>(I)] = S;
}

void TSpriteList::Delete(int32_t I) {
    Check(I);
    Items.erase(Items.begin() + I);
}

// std::stable_sort keeps sprites with equal keys in their present order; the lambda turns the
// three-way result into the strict "less" the sort needs.
void TSpriteList::Sort(const std::function<int(const TSprite*, const TSprite*)>& Compare) {
    std::stable_sort(Items.begin(), Items.end(), [&](const TSprite* A, const TSprite* B) { return Compare(A, B) < 0; });
}
