#pragma once
// The framework's TArrayUtils<T>: the same operations and behaviour as the
// Kes array helpers, limited to the subset the framework uses, with the
// default-ordering sort named SortGeneric. It is the Kes class underneath, not
// a copy of it.
//
// Portable.

#include "kes/arrayhelpers.h"

namespace vyn {

template <class T>
class TArrayUtils : private kes::TArrayUtils<T> {
  using Base = kes::TArrayUtils<T>;

 public:
  using TArray = typename Base::TArray;
  using TArrayIndexCallback = typename Base::TArrayIndexCallback;
  using TArrayFindItemCallback = typename Base::TArrayFindItemCallback;
  using TArrayEachCallbackConst = typename Base::TArrayEachCallbackConst;
  using TArrayEachCallback = typename Base::TArrayEachCallback;
  using TArrayDualCallback = typename Base::TArrayDualCallback;

  using Base::Build;
  using Base::CheckEquality;
  using Base::Contains;
  using Base::ContainsAny;
  using Base::CopyTo;
  using Base::CreateCopy;
  static int GetIndex(const T& x, const TArray& Values) { return Base::GetIndex(x, Values); }
  static int GetIndex(const TArray& Values, const TArrayFindItemCallback& Callback) {
    return Base::GetIndex(Values, Callback);
  }
  using Base::ForEach;
  static void SortGeneric(TArray& Values) { Base::Sort(Values); }
  static void Sort(TArray& Values, const TArrayDualCallback& Callback) { Base::Sort(Values, Callback); }
  using Base::Flip;
  using Base::Move;
  using Base::Shuffle;
  using Base::Switch;
  using Base::AddValue;
  using Base::AddValues;
  using Base::AddValueUnique;
  using Base::Concat;
  using Base::Insert;
  static void Delete(int Index, TArray& Values) { Base::Delete(Index, Values); }
  using Base::Count;
  using Base::DeleteValue;
  using Base::DoFisherYatesShuffle;
  using Base::DoQuickSort;
  using Base::Pop;
  using Base::SetLength;
  using Base::Shift;
};

}  // namespace vyn
