#include "GLManager.hpp"

#include "ErrorsManager.hpp"

#include <GL/gl.h>

namespace
{
    bool isNull = false;
    int nextNullTextureId = 1; // texture names handed out by the null backend
}

void GLManager::useNullBackend(bool parIsNull)
{
    isNull = parIsNull;
}

bool GLManager::isNullBackend()
{
    return isNull;
}

int GLManager::loadTexture(int width, int height, unsigned char* data, bool isAlpha)
{
    ASSERT(data != NULL, NULL);
    if (isNull)
        return nextNullTextureId++;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const GLenum format = isAlpha ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, data);
    return static_cast<int>(id);
}

void GLManager::unloadTexture(int id)
{
    if (isNull)
        return;
    const GLuint name = static_cast<GLuint>(id);
    glDeleteTextures(1, &name);
}
