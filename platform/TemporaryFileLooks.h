#pragma once

// When a write looks through its folder for the temporary files of killed writes. Both
// backends replace a file in the same way and differ only in their clocks and their names,
// so the rule is written once, here, and knows nothing of either system.

#include <map>

namespace vellory {

// The new text goes to a file beside the target and then takes its place in one step, so
// that the target is never half written. The folder is looked through for temporary files of
// killed writes when one may have turned stale since the last look: when the fixed name is
// taken, or when a file with random letters, made by a write beside another one, may have
// been left since. Key names a target; Time is the backend's clock, in whatever steps it
// counts.
template <typename Key, typename Time> class TemporaryFileLooks {
public:
    // Makes the temporary file with the fixed name through createFixed(), which gives its
    // error code. The folder is looked through first when a look is due, and again when the
    // name is taken and no look was made just now. look() removes what is stale and gives
    // the time from which a temporary file that it kept may have become stale.
    template <typename Look, typename CreateFixed, typename Code>
    Code CreateFixedName(const Key &target, Time now, Look look, CreateFixed createFixed, Code taken)
    {
        bool looked = false;
        if (Due(target, now)) {
            m_looks[target] = {now, look()};
            looked = true;
        }
        Code created = createFixed();
        if (created == taken && !looked) {
            m_looks[target] = {now, look()};
            created = createFixed();
        }
        return created;
    }

private:
    bool Due(const Key &target, Time now) const
    {
        const auto found = m_looks.find(target);
        return found == m_looks.end() || now >= found->second.due
            || now < found->second.when;  // the clock went back: what was seen then says nothing
    }

    // For each target written: when its folder was last looked through, and from when a
    // temporary file left there may have turned stale.
    struct Look {
        Time when;
        Time due;
    };
    std::map<Key, Look> m_looks;
};

}  // namespace vellory
