// TSpriteList: the engine's ordered list of sprites.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

class TSprite;

class TSpriteList {
public:
    // The sprite at index I; raises EListError outside 0 to Count() - 1.
    TSprite* GetSprite(int32_t I) const;
    // Makes entry I refer to S (null allowed); raises EListError outside the list.
    void PutSprite(int32_t I, TSprite* S);

    void Add(TSprite* S) { Items.push_back(S); }
    // Deletes entry I; the later entries move down one place.
    void Delete(int32_t I);
    void Clear() { Items.clear(); }
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }
    // Sorts in place by a three-way comparison (negative: A before B).
    void Sort(const std::function<int(const TSprite*, const TSprite*)>& Compare);

private:
    void Check(int32_t I) const;
    std::vector<TSprite*> Items;
};
