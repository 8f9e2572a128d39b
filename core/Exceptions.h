#pragma once

#include <exception>
#include <string>

// The fault classes that reach the user through the application's error report.
// They carry their message as UTF-8 text.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};
