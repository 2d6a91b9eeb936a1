#include "ErrorsManager.hpp"

int main(int, char**)
{
    Errors::setProgramVersion("1.6");
    return 0;
}
