#pragma once

#include <string_view>

class XmlPostConnection;

// The caller of an XmlPostConnection; callbacks come on the main run loop.
class XmlPostConnectionDelegate {
  public:
    virtual ~XmlPostConnectionDelegate() = default;
    virtual void didReceiveData(XmlPostConnection&, std::string_view /*bytes*/) {}
    virtual void connectionDidFinishLoading(XmlPostConnection&) {}
    // No answer: no network, refused, or timed out.
    virtual void didFailWithError(XmlPostConnection&) {}
};
