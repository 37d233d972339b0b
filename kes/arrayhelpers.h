#pragma once
// TArrayUtils<T>: static operations on dynamic arrays (std::vector<T>) of any
// element type: search, copy, ordered insertion and deletion, set-like
// combination, sorting and shuffling. Equality uses T's operator==, ordering
// T's operator< (as -1, 0, +1) unless a callback is given.
//
// Index arguments outside the array are the caller's mistake; the operations
// then do nothing (or return a default element) rather than touch memory
// outside the array.
//
// Portable.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace kes {

// The random source of the shuffles: reseeded from the clock at every
// shuffle, replaceable for tests.
struct TArrayRandom {
  // Reseeds the generator (from the clock by default).
  std::function<void()> Reseed;
  // A uniform random integer in 0 .. upper (inclusive).
  std::function<int(int upper)> Next;
};
TArrayRandom& ArrayRandom();

template <class T>
class TArrayUtils {
 public:
  using TArray = std::vector<T>;
  using TArrayIndexCallback = std::function<T(int index)>;
  using TArrayFindItemCallback = std::function<bool(const T& item)>;
  using TArrayEachCallbackConst = std::function<void(const T& item)>;
  using TArrayEachCallback = std::function<void(T& item)>;
  // -1 when the first is less, 0 when equal, +1 when greater.
  using TArrayDualCallback = std::function<int(const T& a, const T& b)>;

  static TArray Build(int Length, const TArrayIndexCallback& Callback) {
    TArray result;
    result.reserve(static_cast<std::size_t>(std::max(Length, 0)));
    for (int i = 0; i < Length; ++i) result.push_back(Callback(i));
    return result;
  }

  static bool Contains(const T& x, const TArray& Values) { return GetIndex(x, Values) != -1; }
  // Whether some element of Values is contained in Search.
  static bool ContainsAny(const TArray& Search, const TArray& Values) {
    for (const T& v : Values) {
      if (Contains(v, Search)) return true;
    }
    return false;
  }
  static bool Contains(const TArray& Values, const TArrayFindItemCallback& Callback) {
    return GetIndex(Values, Callback) != -1;
  }

  static bool CheckEquality(const TArray& First, const TArray& Second) {
    if (First.size() != Second.size()) return false;
    for (std::size_t i = 0; i < First.size(); ++i) {
      if (!(First[i] == Second[i])) return false;
    }
    return true;
  }

  static TArray CreateCopy(const TArray& Source) { return Source; }
  static void CopyTo(const TArray& Source, TArray& Destination) { Destination = Source; }

  static int GetIndex(const T& x, const TArray& Values) { return GetIndex(x, Values, 0); }
  // First index >= StartingValue holding x; -1 past the end or when absent.
  static int GetIndex(const T& x, const TArray& Values, int StartingValue) {
    for (int i = std::max(StartingValue, 0); i < Count(Values); ++i) {
      if (Values[static_cast<std::size_t>(i)] == x) return i;
    }
    return -1;
  }
  static int GetIndexDownTo(const T& x, const TArray& Values) { return GetIndexDownTo(x, Values, Count(Values) - 1); }
  // Highest index <= StartingValue holding x, or -1.
  static int GetIndexDownTo(const T& x, const TArray& Values, int StartingValue) {
    for (int i = std::min(StartingValue, Count(Values) - 1); i >= 0; --i) {
      if (Values[static_cast<std::size_t>(i)] == x) return i;
    }
    return -1;
  }
  static int GetIndex(const TArray& Values, const TArrayFindItemCallback& Callback) {
    for (int i = 0; i < Count(Values); ++i) {
      if (Callback(Values[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
  }

  static void ForEach(const TArray& Values, const TArrayEachCallbackConst& Callback) {
    for (const T& v : Values) Callback(v);
  }
  // The callback may change the elements.
  static void ForEach(TArray& Values, const TArrayEachCallback& Callback) {
    for (T& v : Values) Callback(v);
  }

  // Quicksort by T's ordering (-1, 0, +1 from operator<).
  static void Sort(TArray& Values) { Sort(Values, DefaultCompare); }
  static void Sort(TArray& Values, const TArrayDualCallback& Callback) {
    DoQuickSort(Values, Callback, 0, Count(Values) - 1);
  }

  // Reverses the order (element i swaps with element length-1-i).
  static void Flip(TArray& Values) {
    const int n = Count(Values);
    if (n == 0) return;
    for (int i = 0; i <= (n - 1) / 2; ++i) {
      std::swap(Values[static_cast<std::size_t>(i)], Values[static_cast<std::size_t>(n - 1 - i)]);
    }
  }

  // Takes the element at Source out and reinserts it at Destination.
  static void Move(TArray& Values, int Source, int Destination) {
    if (!Inside(Values, Source) || !Inside(Values, Destination) || Source == Destination) return;
    T item = std::move(Values[static_cast<std::size_t>(Source)]);
    Values.erase(Values.begin() + Source);
    Values.insert(Values.begin() + Destination, std::move(item));
  }

  static void Switch(TArray& Values, int Source, int Destination) {
    if (!Inside(Values, Source) || !Inside(Values, Destination)) return;
    std::swap(Values[static_cast<std::size_t>(Source)], Values[static_cast<std::size_t>(Destination)]);
  }

  // A random permutation (Fisher-Yates) of arrays of two or more elements.
  static void Shuffle(TArray& Values) {
    if (Count(Values) >= 2) DoFisherYatesShuffle(Values, 0, Count(Values) - 1);
  }

  static int AddValue(TArray& Values) {
    Values.emplace_back();
    return Count(Values) - 1;
  }
  static int AddValue(const T& Value, TArray& Values) {
    Values.push_back(Value);
    return Count(Values) - 1;
  }
  static void AddValues(const TArray& Values, TArray& Destination) {
    const TArray copy = Values;  // Values may be Destination itself
    Destination.insert(Destination.end(), copy.begin(), copy.end());
  }
  // Appends Value unless contained; its index, or -1 when it was there.
  static int AddValueUnique(const T& Value, TArray& Values) {
    if (Contains(Value, Values)) return -1;
    return AddValue(Value, Values);
  }
  static void AddValuesUnique(const TArray& Values, TArray& Destination) {
    const TArray copy = Values;
    for (const T& v : copy) AddValueUnique(v, Destination);
  }

  static TArray Concat(const TArray& Primary, const TArray& Secondary) {
    TArray result = Primary;
    result.insert(result.end(), Secondary.begin(), Secondary.end());
    return result;
  }
  // Primary, then the elements of Secondary not yet present; duplicates
  // already in Primary stay.
  static TArray ConcatUnique(const TArray& Primary, const TArray& Secondary) {
    TArray result = Primary;
    for (const T& v : Secondary) AddValueUnique(v, result);
    return result;
  }
  // Primary without the first occurrence of each element of Secondary.
  static TArray Subtract(const TArray& Primary, const TArray& Secondary) {
    TArray result = Primary;
    for (const T& v : Secondary) DeleteValue(v, result);
    return result;
  }

  // Grows by one and shifts the elements from Index up; the slot at Index
  // keeps its previous element (a default one at the end).
  static void Insert(int Index, TArray& Values) {
    if (Index < 0 || Index > Count(Values)) return;
    if (Index == Count(Values)) {
      Values.emplace_back();
      return;
    }
    T copy = Values[static_cast<std::size_t>(Index)];
    Values.insert(Values.begin() + Index, std::move(copy));
  }
  static void Insert(int Index, const T& Value, TArray& Values) {
    if (Index < 0 || Index > Count(Values)) return;
    Insert(Index, Values);
    Values[static_cast<std::size_t>(Index)] = Value;
  }

  // Nothing for -1; an index at or past the last removes the last element.
  static void Delete(int Index, TArray& Values) {
    if (Index < 0 || Values.empty()) return;
    if (Index >= Count(Values) - 1) {
      Values.pop_back();
      return;
    }
    Values.erase(Values.begin() + Index);
  }
  // Deletes, from the last element to the first, every element accepted.
  static void Delete(TArray& Values, const TArrayFindItemCallback& Callback) {
    for (int i = Count(Values) - 1; i >= 0; --i) {
      if (Callback(Values[static_cast<std::size_t>(i)])) Delete(i, Values);
    }
  }
  static bool DeleteValue(const T& Value, TArray& Values) {
    const int index = GetIndex(Value, Values);
    if (index == -1) return false;
    Delete(index, Values);
    return true;
  }
  static void DeleteValues(const TArray& Values, TArray& Destination) {
    const TArray copy = Values;
    for (const T& v : copy) DeleteValue(v, Destination);
  }
  static void DeleteAllMatchingValues(const T& Value, TArray& Values) {
    const T value = Value;  // Value may be an element of Values
    for (int i = GetIndexDownTo(value, Values); i != -1; i = GetIndexDownTo(value, Values, i - 1)) {
      Delete(i, Values);
    }
  }
  static bool ReplaceValue(const T& Value, const T& NewValue, TArray& Values) {
    const int index = GetIndex(Value, Values);
    if (index == -1) return false;
    Values[static_cast<std::size_t>(index)] = NewValue;
    return true;
  }
  static void ReplaceAllMatchingValues(const T& Value, const T& NewValue, TArray& Values) {
    const T value = Value;
    const T replacement = NewValue;
    for (T& v : Values) {
      if (v == value) v = replacement;
    }
  }

  // The last / first element, removed. An empty array gives a default element.
  static T Pop(TArray& Values) {
    if (Values.empty()) return T();
    T result = std::move(Values.back());
    Values.pop_back();
    return result;
  }
  static T Shift(TArray& Values) {
    if (Values.empty()) return T();
    T result = std::move(Values.front());
    Values.erase(Values.begin());
    return result;
  }

  static void SetLength(int Length, TArray& Values) { Values.resize(static_cast<std::size_t>(std::max(Length, 0))); }
  static int Count(const TArray& Values) { return static_cast<int>(Values.size()); }

  // Sorts the whole array with the standard library's sort, the callback as
  // comparison (a stable merge sort: safe even for inconsistent callbacks).
  static void DoGenericsCollect(TArray& Values, const TArrayDualCallback& Callback) {
    std::stable_sort(Values.begin(), Values.end(), [&](const T& a, const T& b) { return Callback(a, b) < 0; });
  }

  // Hoare-style quicksort of Values[Left..Right]; only the exact results -1
  // and +1 of the callback count as less and greater.
  static void DoQuickSort(TArray& Values, const TArrayDualCallback& Callback, int Left, int Right) {
    if (Left == Right || Left == -1 || Right == -1) return;
    if (!Inside(Values, Left) || !Inside(Values, Right)) return;
    const T pivot = Values[static_cast<std::size_t>((Left + Right) / 2)];
    int i = Left;
    int j = Right;
    do {
      while (i <= Right && Callback(Values[static_cast<std::size_t>(i)], pivot) == -1) ++i;
      while (j >= Left && Callback(Values[static_cast<std::size_t>(j)], pivot) == 1) --j;
      if (i <= j) {
        std::swap(Values[static_cast<std::size_t>(i)], Values[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (Left < j) DoQuickSort(Values, Callback, Left, j);
    if (i < Right) DoQuickSort(Values, Callback, i, Right);
  }

  // Reseeds the random source, then for R' from Right down to Left+1 swaps
  // element R' with element Left + random(0 .. R'-Left).
  static void DoFisherYatesShuffle(TArray& Values, int Left, int Right) {
    ArrayRandom().Reseed();
    if (Right < Left + 1) return;
    if (!Inside(Values, Left) || !Inside(Values, Right)) return;
    for (int r = Right; r >= Left + 1; --r) {
      const int k = ArrayRandom().Next(r - Left);
      std::swap(Values[static_cast<std::size_t>(r)], Values[static_cast<std::size_t>(Left + k)]);
    }
  }

  // T's ordering as -1, 0 or +1.
  static int DefaultCompare(const T& a, const T& b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
  }

 private:
  static bool Inside(const TArray& Values, int index) { return index >= 0 && index < Count(Values); }
};

}  // namespace kes
