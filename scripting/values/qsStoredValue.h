// Shared part of the value classes that store one native value.
#pragma once

#include "qsClass.h"
#include "qsValuePool.h"

#include <typeinfo>

namespace cave::qs {

// Derived supplies `static bool Convert(TqsValue* source, T& out)` (its
// conversion operation) and `static constexpr bool kCloneConverts`: whether
// Clone converts from any source or copies only from one of the same class.
template <typename Derived, typename Base, typename T, TqsDataType Type> class TqsStoredValue : public Base {
  public:
    using NativeType = T;
    QS_POOLED_VALUE(Derived)

    TqsStoredValue() = default;
    explicit TqsStoredValue(const T& value) : m_value(value) {}

    TqsValue* NewInstance() const override { return new Derived(); }
    TqsDataType DataType() override { return Type; }
    void* GetPointerToValue() override { return &m_value; }
    TqsValue* GetValue() override { return this; }

    const T& value() const { return m_value; }

    // Converts; a failed conversion keeps the stored value. Listeners hear of it either way.
    void SetValue(TqsValue* source) override
    {
        T converted{};
        if (Derived::Convert(source, converted))
            m_value = converted;
        TqsValue::SetValue(source);
    }

    void Clone(TqsValue* source) override
    {
        Base::Clone(source);
        if (!source)
            return;
        if constexpr (Derived::kCloneConverts) {
            T converted{};
            if (Derived::Convert(source, converted))
                m_value = converted;
        } else if (typeid(*source) == typeid(*this)) {
            m_value = static_cast<Derived*>(source)->m_value;
        }
    }

  protected:
    // The native setter: stores, then the base notification.
    void setNative(const T& value)
    {
        m_value = value;
        TqsValue::SetValue(this);
    }

    T m_value{};
};

} // namespace cave::qs
