// The design states of a report and of the modules it carries: a set of flags, each a bit
// numbered as the engine numbers its states.
#pragma once

#include <QtGlobal>

#include <initializer_list>

namespace cave::report {

// Numbers are the bit positions (stable: modules copy them from their report).
enum class TqlDesignState : int {
    CodeSuspended = 7, // event code is neither built nor checked
    Empty = 11,        // a module that holds no program
};

class TqlDesignStates {
  public:
    constexpr TqlDesignStates() = default;
    constexpr TqlDesignStates(std::initializer_list<TqlDesignState> states)
    {
        for (TqlDesignState s : states)
            include(s);
    }
    static constexpr TqlDesignStates fromBits(quint32 bits)
    {
        TqlDesignStates set;
        set.m_bits = bits;
        return set;
    }

    constexpr quint32 bits() const { return m_bits; }
    constexpr bool has(TqlDesignState s) const { return (m_bits & bit(s)) != 0; }
    constexpr void include(TqlDesignState s) { m_bits |= bit(s); }
    constexpr void exclude(TqlDesignState s) { m_bits &= ~bit(s); }
    constexpr void set(TqlDesignState s, bool on) { on ? include(s) : exclude(s); }
    friend constexpr bool operator==(TqlDesignStates a, TqlDesignStates b) { return a.m_bits == b.m_bits; }

  private:
    static constexpr quint32 bit(TqlDesignState s) { return quint32(1) << int(s); }
    quint32 m_bits = 0;
};

static_assert(TqlDesignStates{TqlDesignState::Empty}.bits() == 2048);
static_assert(TqlDesignStates{TqlDesignState::CodeSuspended}.bits() == 128);

} // namespace cave::report
