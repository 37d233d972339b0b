#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kes/arrayhelpers.h"
#include "vyn/arrayhelpers.h"

namespace {

using S = std::vector<std::wstring>;
using U = kes::TArrayUtils<std::wstring>;
using I = kes::TArrayUtils<int>;

TEST(ArrayUtils, SearchAndCompare) {
  const S v{L"a", L"b", L"a", L"c"};
  EXPECT_TRUE(U::Contains(L"c", v));
  EXPECT_FALSE(U::Contains(L"x", v));
  EXPECT_TRUE(U::ContainsAny(v, {L"x", L"b"}));
  EXPECT_FALSE(U::ContainsAny(v, {L"x", L"y"}));
  int calls = 0;
  EXPECT_TRUE(U::Contains(v, [&](const std::wstring& s) { ++calls; return s == L"b"; }));
  EXPECT_EQ(calls, 2);  // stops at the first match
  EXPECT_EQ(U::GetIndex(L"a", v), 0);
  EXPECT_EQ(U::GetIndex(L"a", v, 1), 2);
  EXPECT_EQ(U::GetIndex(L"a", v, 3), -1);
  EXPECT_EQ(U::GetIndex(L"a", v, 9), -1);  // past the end
  EXPECT_EQ(U::GetIndexDownTo(L"a", v), 2);
  EXPECT_EQ(U::GetIndexDownTo(L"a", v, 1), 0);
  EXPECT_EQ(U::GetIndexDownTo(L"c", v, 2), -1);
  EXPECT_EQ(U::GetIndex(v, [](const std::wstring& s) { return s == L"c"; }), 3);
  EXPECT_TRUE(U::CheckEquality(v, U::CreateCopy(v)));
  EXPECT_FALSE(U::CheckEquality(v, {L"a", L"b", L"a"}));
  EXPECT_FALSE(U::CheckEquality(v, {L"a", L"b", L"a", L"d"}));
  S copy{L"old"};
  U::CopyTo(v, copy);
  EXPECT_EQ(copy, v);
  EXPECT_EQ(I::Build(4, [](int i) { return i * i; }), (std::vector<int>{0, 1, 4, 9}));
  EXPECT_EQ(U::Count({}), 0);
}

TEST(ArrayUtils, OrderedInsertionMoveAndDeletion) {
  struct Case {
    const char* what;
    std::function<void(S&)> op;
    S before, after;
  };
  const Case cases[] = {
      {"Move 0 to 2", [](S& s) { U::Move(s, 0, 2); }, {L"a", L"b", L"c", L"d"}, {L"b", L"c", L"a", L"d"}},
      {"Move 3 to 1", [](S& s) { U::Move(s, 3, 1); }, {L"a", L"b", L"c", L"d"}, {L"a", L"d", L"b", L"c"}},
      {"Switch", [](S& s) { U::Switch(s, 0, 3); }, {L"a", L"b", L"c", L"d"}, {L"d", L"b", L"c", L"a"}},
      {"Insert keeps the slot", [](S& s) { U::Insert(1, s); }, {L"a", L"b", L"c"}, {L"a", L"b", L"b", L"c"}},
      {"Insert at the end", [](S& s) { U::Insert(3, s); }, {L"a", L"b", L"c"}, {L"a", L"b", L"c", L""}},
      {"Insert value", [](S& s) { U::Insert(1, L"x", s); }, {L"a", L"b", L"c"}, {L"a", L"x", L"b", L"c"}},
      {"Delete -1", [](S& s) { U::Delete(-1, s); }, {L"a", L"b", L"c"}, {L"a", L"b", L"c"}},
      {"Delete 0", [](S& s) { U::Delete(0, s); }, {L"a", L"b", L"c"}, {L"b", L"c"}},
      {"Delete past high", [](S& s) { U::Delete(7, s); }, {L"a", L"b", L"c"}, {L"a", L"b"}},
      {"Delete by callback", [](S& s) { U::Delete(s, [](const std::wstring& x) { return x == L"a"; }); },
       {L"a", L"b", L"a"}, {L"b"}},
      {"DeleteAllMatchingValues", [](S& s) { U::DeleteAllMatchingValues(L"a", s); }, {L"a", L"b", L"a"}, {L"b"}},
      {"DeleteValues", [](S& s) { U::DeleteValues({L"a", L"c"}, s); }, {L"a", L"b", L"a", L"c"}, {L"b", L"a"}},
      {"ReplaceAllMatchingValues", [](S& s) { U::ReplaceAllMatchingValues(L"a", L"z", s); }, {L"a", L"b", L"a"},
       {L"z", L"b", L"z"}},
      {"Flip odd", [](S& s) { U::Flip(s); }, {L"a", L"b", L"c"}, {L"c", L"b", L"a"}},
      {"Flip even", [](S& s) { U::Flip(s); }, {L"a", L"b", L"c", L"d"}, {L"d", L"c", L"b", L"a"}},
      {"AddValues", [](S& s) { U::AddValues(s, s); }, {L"a", L"b"}, {L"a", L"b", L"a", L"b"}},
      {"AddValuesUnique", [](S& s) { U::AddValuesUnique({L"b", L"c", L"c"}, s); }, {L"a", L"b"},
       {L"a", L"b", L"c"}},
      {"SetLength", [](S& s) { U::SetLength(3, s); }, {L"a"}, {L"a", L"", L""}},
  };
  for (const Case& c : cases) {
    S s = c.before;
    c.op(s);
    EXPECT_EQ(s, c.after) << c.what;
  }
}

TEST(ArrayUtils, AddingCombiningAndTakingOut) {
  S v{L"a", L"b"};
  EXPECT_EQ(U::AddValue(v), 2);
  EXPECT_EQ(v[2], L"");
  EXPECT_EQ(U::AddValue(L"c", v), 3);
  EXPECT_EQ(U::AddValueUnique(L"a", v), -1);  // already there: unchanged
  EXPECT_EQ(v.size(), 4u);
  EXPECT_EQ(U::AddValueUnique(L"d", v), 4);
  EXPECT_TRUE(U::DeleteValue(L"", v));
  EXPECT_FALSE(U::DeleteValue(L"", v));
  EXPECT_TRUE(U::ReplaceValue(L"b", L"B", v));
  EXPECT_FALSE(U::ReplaceValue(L"q", L"Q", v));
  EXPECT_EQ(v, (S{L"a", L"B", L"c", L"d"}));
  EXPECT_EQ(U::Pop(v), L"d");
  EXPECT_EQ(U::Shift(v), L"a");
  EXPECT_EQ(v, (S{L"B", L"c"}));

  EXPECT_EQ(U::Concat({L"a", L"a"}, {L"a", L"b"}), (S{L"a", L"a", L"a", L"b"}));
  EXPECT_EQ(U::ConcatUnique({L"a", L"a"}, {L"a", L"b", L"b"}), (S{L"a", L"a", L"b"}));
  EXPECT_EQ(U::Subtract({L"a", L"b", L"a", L"c"}, {L"a"}), (S{L"b", L"a", L"c"}));

  S empty;
  EXPECT_EQ(U::Pop(empty), L"");  // outside the contract, but harmless
  EXPECT_EQ(U::Shift(empty), L"");
}

TEST(ArrayUtils, ForEachReadsOrChanges) {
  std::vector<int> v{1, 2, 3};
  int sum = 0;
  I::ForEach(static_cast<const std::vector<int>&>(v), [&](const int& x) { sum += x; });
  EXPECT_EQ(sum, 6);
  I::ForEach(v, [](int& x) { x *= 10; });
  EXPECT_EQ(v, (std::vector<int>{10, 20, 30}));
}

TEST(ArrayUtils, QuicksortWithDefaultOrderingAndCallbacks) {
  std::vector<int> v{5, 3, 9, 1, 5, 7, 2, 8, 0, 6, 4};
  I::Sort(v);
  EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9}));
  I::Sort(v, [](const int& a, const int& b) { return a > b ? -1 : (a < b ? 1 : 0); });
  EXPECT_EQ(v, (std::vector<int>{9, 8, 7, 6, 5, 5, 4, 3, 2, 1, 0}));

  S words{L"pear", L"apple", L"fig", L"banana"};
  U::Sort(words);
  EXPECT_EQ(words, (S{L"apple", L"banana", L"fig", L"pear"}));

  // Only exactly -1 and +1 count: a callback answering 2 treats everything as
  // equal, and the quicksort then only swaps pairs around the pivot.
  std::vector<int> odd{3, 1, 2};
  I::Sort(odd, [](const int&, const int&) { return 2; });
  EXPECT_EQ(odd, (std::vector<int>{2, 1, 3}));

  // A range of the array; empty and one-element ranges are left alone.
  std::vector<int> part{9, 8, 7, 6, 5};
  I::DoQuickSort(part, I::DefaultCompare, 1, 3);
  EXPECT_EQ(part, (std::vector<int>{9, 6, 7, 8, 5}));
  std::vector<int> none;
  I::Sort(none);
  I::DoGenericsCollect(part, I::DefaultCompare);
  EXPECT_EQ(part, (std::vector<int>{5, 6, 7, 8, 9}));
}

class ArrayShuffle : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = kes::ArrayRandom(); }
  void TearDown() override { kes::ArrayRandom() = saved_; }
  kes::TArrayRandom saved_;
};

TEST_F(ArrayShuffle, FisherYatesWithAReseedEveryCall) {
  int reseeds = 0;
  std::vector<int> asked;
  kes::ArrayRandom().Reseed = [&] { ++reseeds; };
  kes::ArrayRandom().Next = [&](int upper) {
    asked.push_back(upper);
    return 0;  // always swap with the left end
  };
  std::vector<int> v{1, 2, 3, 4};
  I::Shuffle(v);
  EXPECT_EQ(reseeds, 1);
  EXPECT_EQ(asked, (std::vector<int>{3, 2, 1}));
  // r=3 swaps 3<->0: 4 2 3 1; r=2 swaps 2<->0: 3 2 4 1; r=1 swaps 1<->0: 2 3 4 1.
  EXPECT_EQ(v, (std::vector<int>{2, 3, 4, 1}));

  std::vector<int> one{7};
  I::Shuffle(one);
  EXPECT_EQ(one, (std::vector<int>{7}));
  EXPECT_EQ(reseeds, 1);  // a one-element array is not shuffled and does not reseed

  I::DoFisherYatesShuffle(one, 0, 0);
  EXPECT_EQ(reseeds, 2);  // the range form reseeds before it looks at the range
}

TEST_F(ArrayShuffle, RealShuffleIsAPermutation) {
  std::vector<int> v = I::Build(50, [](int i) { return i; });
  I::Shuffle(v);
  std::vector<int> sorted = v;
  I::Sort(sorted);
  EXPECT_EQ(sorted, I::Build(50, [](int i) { return i; }));
}

// The framework's class offers the listed subset and shares the Kes code.
template <class C>
concept HasSubtract = requires(std::vector<int> v) { C::Subtract(v, v); };
template <class C>
concept HasDefaultSort = requires(std::vector<int> v) { C::Sort(v); };
template <class C>
concept HasIndexFrom = requires(std::vector<int> v) { C::GetIndex(1, v, 0); };
template <class C>
concept HasDeleteByCallback = requires(std::vector<int> v) { C::Delete(v, [](const int&) { return true; }); };

TEST(VynArrayUtils, SubsetWithSortGeneric) {
  using V = vyn::TArrayUtils<int>;
  static_assert(HasSubtract<I> && !HasSubtract<V>);
  static_assert(HasDefaultSort<I> && !HasDefaultSort<V>);
  static_assert(HasIndexFrom<I> && !HasIndexFrom<V>);
  static_assert(HasDeleteByCallback<I> && !HasDeleteByCallback<V>);
  std::vector<int> v{3, 1, 2};
  V::SortGeneric(v);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
  V::Move(v, 0, 2);
  EXPECT_EQ(v, (std::vector<int>{2, 3, 1}));
  V::Delete(9, v);
  EXPECT_EQ(v, (std::vector<int>{2, 3}));
  EXPECT_EQ(V::AddValueUnique(2, v), -1);
  EXPECT_EQ(V::GetIndex(3, v), 1);
  EXPECT_TRUE(V::Contains(v, [](const int& x) { return x == 3; }));
}

}  // namespace
