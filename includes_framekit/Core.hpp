// Small value types used everywhere: fixed-size vectors (positions, sizes, speeds, colours)
// and the named colours. Plain values, copied freely; nothing here owns anything.
#ifndef INCLUDES_FRAMEKIT_CORE_HPP
#define INCLUDES_FRAMEKIT_CORE_HPP

#include <cstddef>

typedef unsigned int uint;

template <std::size_t N, typename T>
class BasicVector
{
public:
    T data[N];

    BasicVector() {} // components left unset on purpose: hot code fills them itself
    explicit BasicVector(unsigned int parValue)
    {
        for (std::size_t i = 0; i < N; i++)
            data[i] = static_cast<T>(parValue);
    }
    BasicVector(T parX, T parY)
    {
        static_assert(N >= 2, "two components need a vector of two or more");
        data[0] = parX;
        data[1] = parY;
        for (std::size_t i = 2; i < N; i++)
            data[i] = T();
    }
    BasicVector(T parX, T parY, T parZ)
    {
        static_assert(N >= 3, "three components need a vector of three or more");
        data[0] = parX;
        data[1] = parY;
        data[2] = parZ;
        for (std::size_t i = 3; i < N; i++)
            data[i] = T();
    }
    BasicVector(T parX, T parY, T parZ, T parW)
    {
        static_assert(N >= 4, "four components need a vector of four or more");
        data[0] = parX;
        data[1] = parY;
        data[2] = parZ;
        data[3] = parW;
        for (std::size_t i = 4; i < N; i++)
            data[i] = T();
    }

    void set(const BasicVector& parOther) { *this = parOther; }

    T& operator[](std::size_t parIndex) { return data[parIndex]; }
    const T& operator[](std::size_t parIndex) const { return data[parIndex]; }

    // Accessors past the vector's size do not compile: z() on an Int2 would read past the array.
    const T& x() const { return data[0]; }
    const T& y() const { return at<1>(); }
    const T& z() const { return at<2>(); }
    const T& width() const { return data[0]; }
    const T& height() const { return at<1>(); }
    const T& r() const { return data[0]; }
    const T& g() const { return at<1>(); }
    const T& b() const { return at<2>(); }
    const T& a() const { return at<3>(); }
    T& x() { return data[0]; }
    T& y() { return at<1>(); }
    T& z() { return at<2>(); }
    T& width() { return data[0]; }
    T& height() { return at<1>(); }
    T& r() { return data[0]; }
    T& g() { return at<1>(); }
    T& b() { return at<2>(); }
    T& a() { return at<3>(); }
    void setX(T parValue) { data[0] = parValue; }
    void setY(T parValue) { at<1>() = parValue; }
    void setZ(T parValue) { at<2>() = parValue; }
    void setWidth(T parValue) { data[0] = parValue; }
    void setHeight(T parValue) { at<1>() = parValue; }

    BasicVector& operator+=(const BasicVector& parOther)
    {
        for (std::size_t i = 0; i < N; i++)
            data[i] += parOther.data[i];
        return *this;
    }
    BasicVector& operator-=(const BasicVector& parOther)
    {
        for (std::size_t i = 0; i < N; i++)
            data[i] -= parOther.data[i];
        return *this;
    }

    // Each component is scaled in floating point, then converted back (ints truncate toward zero).
    BasicVector operator*(float parFactor) const
    {
        BasicVector result;
        for (std::size_t i = 0; i < N; i++)
            result.data[i] = static_cast<T>(data[i] * parFactor);
        return result;
    }
    BasicVector operator/(float parDivisor) const
    {
        BasicVector result;
        for (std::size_t i = 0; i < N; i++)
            result.data[i] = static_cast<T>(data[i] / parDivisor);
        return result;
    }
    // Remainder with the sign of the component: (-7, 7) % 5 is (-2, 2). Integer components only.
    BasicVector operator%(int parModulo) const
    {
        BasicVector result;
        for (std::size_t i = 0; i < N; i++)
            result.data[i] = static_cast<T>(static_cast<long long>(data[i]) % parModulo);
        return result;
    }

    // Comparisons hold only when they hold for every component pair: not a total order.
    bool operator<(const BasicVector& parOther) const { return allComponents(parOther, [](T a, T b) { return a < b; }); }
    bool operator>(const BasicVector& parOther) const { return allComponents(parOther, [](T a, T b) { return a > b; }); }
    bool operator<=(const BasicVector& parOther) const { return allComponents(parOther, [](T a, T b) { return a <= b; }); }
    bool operator>=(const BasicVector& parOther) const { return allComponents(parOther, [](T a, T b) { return a >= b; }); }
    bool operator==(const BasicVector& parOther) const { return allComponents(parOther, [](T a, T b) { return a == b; }); }
    bool operator!=(const BasicVector& parOther) const { return !(*this == parOther); }

    // Euclidean distance, for float vectors (sub-pixel positions).
    float distanceTo(const BasicVector& parOther) const;
    // Divides every component by the length; a zero vector gives non-finite components.
    void normalize();

private:
    template <std::size_t I>
    T& at()
    {
        static_assert(I < N, "component index past the end of the vector");
        return data[I];
    }
    template <std::size_t I>
    const T& at() const
    {
        static_assert(I < N, "component index past the end of the vector");
        return data[I];
    }

    template <typename Predicate>
    bool allComponents(const BasicVector& parOther, Predicate parPredicate) const
    {
        for (std::size_t i = 0; i < N; i++)
            if (!parPredicate(data[i], parOther.data[i]))
                return false;
        return true;
    }
};

template <std::size_t N, typename T>
BasicVector<N, T> operator+(const BasicVector<N, T>& parA, const BasicVector<N, T>& parB)
{
    BasicVector<N, T> result(parA);
    result += parB;
    return result;
}

template <std::size_t N, typename T>
BasicVector<N, T> operator-(const BasicVector<N, T>& parA, const BasicVector<N, T>& parB)
{
    BasicVector<N, T> result(parA);
    result -= parB;
    return result;
}

typedef BasicVector<2, int> Int2;
typedef BasicVector<2, float> Float2;
typedef BasicVector<3, float> Float3;
typedef BasicVector<4, int> Int4;
typedef BasicVector<4, unsigned char> UnsignedChar4;
typedef UnsignedChar4 Color;

// Only the float pair has a length (defined in Core.cpp). A specialisation has to be declared before its
// first use in every source file, or the program is ill-formed without any diagnostic.
template <>
float BasicVector<2, float>::distanceTo(const BasicVector<2, float>& parOther) const;
template <>
void BasicVector<2, float>::normalize();

// Euclidean distance of two integer points: the squared differences are summed exactly (no int overflow
// for any two Int2), then the root.
float distanceBetweenInt2(const Int2& parA, const Int2& parB);

extern const Color colorBlack;
extern const Color colorWhite;
extern const Color colorSemiTransparent;
extern const Color colorTransparent;
extern const Color colorBlue;
extern const Color colorYellow;
extern const Color colorRed;
extern const Color colorGrey;

#endif
