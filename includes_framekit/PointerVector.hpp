// A vector of pointers whose deleteAndRemove deletes the pointed object and erases its slot.
// Destroying the container frees only the array: the owner deletes what is still in it beforehand.
#ifndef INCLUDES_FRAMEKIT_POINTERVECTOR_HPP
#define INCLUDES_FRAMEKIT_POINTERVECTOR_HPP

#include <vector>

template <typename T>
class PointerVector : public std::vector<T*>
{
public:
    typename std::vector<T*>::iterator deleteAndRemove(typename std::vector<T*>::iterator parIterator)
    {
        delete *parIterator;
        return this->erase(parIterator);
    }
};

#endif
